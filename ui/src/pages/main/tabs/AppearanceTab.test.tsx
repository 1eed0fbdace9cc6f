// @vitest-environment jsdom
import { act } from 'react';
import { loadMessages } from '../../../i18n';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { APP_FONT_SIZES, SETTINGS_DEFAULTS, settingsStore } from '../../../stores/settings';
import { pressKey, stubResizeObserver } from '../../../testing/fields';
import { mount, press, type Mounted } from '../../../testing/mount';
import { AppearanceTab } from './AppearanceTab';
import { TEXT_SIZES } from './appearance/InterfacePanel';

let tab: Mounted;

const settings = () => settingsStore.getState();
const checked = (prefix: string) =>
  [...tab.container.querySelectorAll<HTMLElement>(`[data-testid^="${prefix}"][data-state="checked"]`)].map(
    (item) => item.dataset.testid,
  );
const click = (testId: string) => press(tab.get(testId), 'click');

beforeEach(() => {
  stubResizeObserver();
  act(() => settingsStore.setState({ ...SETTINGS_DEFAULTS }));
  tab = mount(<AppearanceTab />);
});

afterEach(() => {
  tab.unmount();
  act(() => settingsStore.setState({ ...SETTINGS_DEFAULTS }));
  localStorage.clear();
});

describe('Appearance tab', () => {
  it('sets the theme, the language and the text size, marking each choice', async () => {
    expect([checked('theme-'), checked('language-'), checked('text-size-')]).toEqual([
      ['theme-borvanta'],
      ['language-en'],
      ['text-size-10'],
    ]);
    click('theme-nord');
    click('language-ar');
    click('text-size-14');
    expect([settings().themeName, settings().appLanguage, settings().appFontSize]).toEqual(['nord', 'ar', 14]);
    expect([checked('theme-'), checked('language-'), checked('text-size-')]).toEqual([
      ['theme-nord'],
      ['language-ar'],
      ['text-size-14'],
    ]);
    // Every text follows the language as soon as its table is there.
    await act(() => loadMessages('ar'));
    expect(tab.container.querySelector('h1')?.textContent).toBe('المظهر');
  });

  it('offers exactly the text sizes a stored setting may hold', () => {
    expect(TEXT_SIZES.map((size) => size.px)).toEqual([...APP_FONT_SIZES]);
  });

  it('marks the default theme for a stored theme that no longer exists', () => {
    act(() => settings().setThemeName('solarized'));
    expect(checked('theme-')).toEqual(['theme-borvanta']);
  });

  it('shows the pill styles with the still wave, and sets the style and the anchor', () => {
    expect(tab.get('pill-style-expanded').querySelectorAll('[data-testid="pill-preview-bar"]')).toHaveLength(22);
    click('pill-style-micro');
    expect(settings().pillStyle).toBe('micro');

    expect([checked('anchor-'), tab.get('anchor-current').textContent]).toEqual([['anchor-bottom-center'], 'Bottom center']);
    click('anchor-top-right');
    expect([settings().pillAnchor, tab.get('anchor-current').textContent]).toEqual(['top-right', 'Top right']);
    act(() => settings().setPillAnchor('free'));
    expect([checked('anchor-'), tab.get('anchor-current').textContent]).toEqual([[], 'Free — dragged']);
  });

  it('switches the pill behaviours and steps the opacity in 5 % between 50 % and 100 %', () => {
    click('pill-auto-hide');
    click('pill-always-on-top');
    click('pill-show-on-launch');
    expect([settings().pillAutoHide, settings().pillAlwaysOnTop, settings().showPillOnLaunch]).toEqual([true, false, false]);

    const thumb = tab.get('[role="slider"]');
    expect(tab.get('pill-opacity-value').textContent).toBe('95%');
    pressKey(thumb, 'ArrowRight');
    pressKey(thumb, 'ArrowRight');
    expect([settings().pillOpacity, tab.get('pill-opacity-value').textContent]).toEqual([1, '100%']);
    pressKey(thumb, 'Home');
    expect([settings().pillOpacity, tab.get('pill-opacity-value').textContent]).toEqual([0.5, '50%']);
  });
});
