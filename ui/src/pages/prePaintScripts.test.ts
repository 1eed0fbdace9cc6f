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

// The page's boot scripts, in the order its <head> loads them.
function prePaintScript(html: string): string {
  const head = html.slice(0, html.indexOf('</head>'));
  if (!head.includes(PRE_PAINT_TAG)) throw new Error('no pre-paint script in <head>');
  const files = [...head.matchAll(/<script src="\/boot\/([\w-]+\.js)"><\/script>/g)].map((m) => m[1]);
  return files.map((file) => readFileSync(join(UI_ROOT, 'public', 'boot', file), 'utf8')).join('\n;\n');
}

function runPrePaint(page: string, stored: string | null): HTMLElement {
  const root = document.documentElement;
  for (const name of ['class', 'dir', 'lang', 'style']) root.removeAttribute(name);
  root.dataset.theme = 'borvanta';
  localStorage.clear();
  if (stored !== null) localStorage.setItem('borvanta-voice-settings', stored);
  // eslint-disable-next-line @typescript-eslint/no-implied-eval -- the page runs it as source text too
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

describe('the stored text size and language before the first paint', () => {
  const stored = (fields: object) => JSON.stringify({ state: { themeName: 'nord', ...fields }, version: 0 });
  const look = (root: HTMLElement) => [root.dir, root.lang, root.style.getPropertyValue('--app-font-size')];

  it.each([
    ['Arabic at 14 px', { appLanguage: 'ar', appFontSize: 14 }, ['rtl', 'ar', '14px']],
    ['French at 9 px', { appLanguage: 'fr', appFontSize: 9 }, ['ltr', 'fr', '9px']],
    ['neither, left to the style sheet', {}, ['', '', '']],
    ['a size that is not a number, left to the style sheet', { appFontSize: '14' }, ['', '', '']],
  ])('the main page applies %s', (_, fields, expected) => {
    expect(look(runPrePaint('index.html', stored(fields)))).toEqual(expected);
  });

  it('the pill page mirrors for Arabic and leaves the text size alone', () => {
    expect(look(runPrePaint('pill.html', stored({ appLanguage: 'ar', appFontSize: 14 })))).toEqual(['rtl', '', '']);
  });
});

describe('pill.html', () => {
  it('marks the root and the body as the transparent pill window in markup', () => {
    const html = pageHtml('pill.html');
    expect(html).toMatch(/<html[^>]*class="bv-pill-window"/);
    expect(html).toMatch(/<body[^>]*class="bv-pill-window"/);
  });
});
