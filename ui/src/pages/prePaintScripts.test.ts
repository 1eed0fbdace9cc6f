// @vitest-environment jsdom
// Runs the inline scripts at the top of each page against different stored
// settings, as the web view would before the first paint.
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterEach, describe, expect, it } from 'vitest';

const PAGES = ['index.html', 'pill.html'] as const;

const UI_ROOT = join(dirname(fileURLToPath(import.meta.url)), '..', '..');

function pageHtml(page: string): string {
  return readFileSync(join(UI_ROOT, page), 'utf8');
}

function prePaintScript(html: string): string {
  const head = html.slice(0, html.indexOf('</head>'));
  const inline = /<script>([\s\S]*?)<\/script>/.exec(head);
  if (!inline) throw new Error('no inline script in <head>');
  return inline[1];
}

function runPrePaint(page: string, stored: string | null): HTMLElement {
  const root = document.documentElement;
  root.removeAttribute('class');
  root.dataset.theme = 'borvanta';
  localStorage.clear();
  if (stored !== null) localStorage.setItem('borvanta-voice-settings', stored);
  new Function(prePaintScript(pageHtml(page)))();
  return root;
}

afterEach(() => localStorage.clear());

describe.each(PAGES)('%s before the first paint', (page) => {
  it.each([
    ['the stored theme', '{"state":{"themeName":"nord","mode":"local"},"version":0}', 'nord'],
    ['the default when nothing is stored', null, 'borvanta'],
    ['the default for text that is not JSON', '{"state":', 'borvanta'],
    ['the default for an entry without state', '{"version":0}', 'borvanta'],
    ['the default for a theme that is not text', '{"state":{"themeName":7},"version":0}', 'borvanta'],
    ['the default for a JSON null entry', 'null', 'borvanta'],
  ])('applies %s', (_, stored, theme) => {
    expect(runPrePaint(page, stored).dataset.theme).toBe(theme);
  });

  it('runs before any style sheet or module script', () => {
    const html = pageHtml(page);
    const inlineAt = html.indexOf('<script>');
    for (const later of ['<link', '<style', 'type="module"']) {
      const at = html.indexOf(later);
      if (at >= 0) expect(inlineAt).toBeLessThan(at);
    }
  });
});

describe('pill.html', () => {
  it('marks the root as the transparent pill window, in markup and by script', () => {
    const html = pageHtml('pill.html');
    expect(html).toMatch(/<html[^>]*class="bv-pill-window"/);
    expect(html).toMatch(/<body[^>]*class="bv-pill-window"/);
    expect(runPrePaint('pill.html', null).classList.contains('bv-pill-window')).toBe(true);
  });
});
