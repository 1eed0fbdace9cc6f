// @vitest-environment jsdom
// Runs the script at the top of each page against different stored
// settings, as the web view would before the first paint. The pages run no
// inline script (their content security policy forbids it), so it is a file
// of its own.
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterEach, describe, expect, it } from 'vitest';

const PAGES = ['index.html', 'pill.html'] as const;

const UI_ROOT = join(dirname(fileURLToPath(import.meta.url)), '..', '..');

function pageHtml(page: string): string {
  return readFileSync(join(UI_ROOT, page), 'utf8');
}

const PRE_PAINT_TAG = '<script src="/boot/theme.js"></script>';

function prePaintScript(html: string): string {
  const head = html.slice(0, html.indexOf('</head>'));
  if (!head.includes(PRE_PAINT_TAG)) throw new Error('no pre-paint script in <head>');
  return readFileSync(join(UI_ROOT, 'public', 'boot', 'theme.js'), 'utf8');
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
    const inlineAt = html.indexOf(PRE_PAINT_TAG);
    for (const later of ['<link', '<style', 'type="module"']) {
      const at = html.indexOf(later);
      if (at >= 0) expect(inlineAt).toBeLessThan(at);
    }
  });

  it('has no inline script or style', () => {
    const html = pageHtml(page).replace(/<!--[\s\S]*?-->/g, '');
    expect(html).not.toMatch(/<script(?![^>]*\ssrc=)[^>]*>/);
    expect(html).not.toMatch(/<style|\sstyle=/);
  });
});

describe('pill.html', () => {
  it('marks the root and the body as the transparent pill window in markup', () => {
    const html = pageHtml('pill.html');
    expect(html).toMatch(/<html[^>]*class="bv-pill-window"/);
    expect(html).toMatch(/<body[^>]*class="bv-pill-window"/);
  });
});
