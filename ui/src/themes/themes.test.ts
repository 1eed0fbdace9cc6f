import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { THEMES, THEME_VARIABLES, findTheme, isLightTheme, sliderFill } from './themes';

const here = dirname(fileURLToPath(import.meta.url));

describe('themes', () => {
  it.each(THEMES.map((theme) => theme.id))('"%s" sets every colour variable in its style sheet', (id) => {
    const css = readFileSync(join(here, `${id}.css`), 'utf8');
    expect(css).toContain(`[data-theme='${id}']`);
    const defined = [...css.matchAll(/(--[a-z-]+):\s*#[0-9a-f]{6,8};/g)].map((match) => match[1]);
    expect(defined.sort()).toEqual([...THEME_VARIABLES].sort());
    expect(readFileSync(join(here, 'index.css'), 'utf8')).toContain(`@import './${id}.css';`);
  });

  it('answers an unknown id with the default theme, which also styles a missing attribute', () => {
    expect(findTheme('solarized').id).toBe('borvanta');
    expect(readFileSync(join(here, 'borvanta.css'), 'utf8')).toMatch(/^:root,$/m);
  });

  it('calls only the light palettes light', () => {
    expect(THEMES.filter((theme) => isLightTheme(theme.id)).map((theme) => theme.id)).toEqual(['mono-light']);
  });

  it.each([
    [0.5, 0.5, 1, '0%'],
    [0.75, 0.5, 1, '50%'],
    [2, 0, 1, '100%'],
  ])('fills a slider at %f between %f and %f to %s', (value, min, max, fill) => {
    expect(sliderFill(value, min, max)).toBe(fill);
  });
});
