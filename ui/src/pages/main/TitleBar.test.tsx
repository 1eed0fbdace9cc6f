// @vitest-environment jsdom
import { act } from 'react';
import { loadMessages } from '../../i18n';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { installFakeHost, type FakeHost } from '../../bridge/testing/fakeHost';
import { settingsStore } from '../../stores/settings';
import { mount, press, type Mounted } from '../../testing/mount';
import { TitleBar } from './TitleBar';

let fake: FakeHost;
let bar: Mounted;

beforeEach(() => {
  fake = installFakeHost({ label: 'main' });
  bar = mount(<TitleBar />);
});
afterEach(() => {
  bar.unmount();
  fake.uninstall();
  settingsStore.getState().setAppLanguage('en');
});

type WindowOp = keyof FakeHost['window'];

function calledOps(): WindowOp[] {
  return (Object.keys(fake.window) as WindowOp[]).filter((op) => fake.window[op].mock.calls.length > 0);
}

describe('title bar', () => {
  it.each<[string, string, 'mousedown' | 'click', MouseEventInit, WindowOp[]]>([
    ['a press on the bar drags the window', 'titlebar', 'mousedown', {}, ['startDragging']],
    ['a press on the product name drags too', 'titlebar-brand', 'mousedown', {}, ['startDragging']],
    ['a second press toggles maximise instead', 'titlebar', 'mousedown', { detail: 2 }, ['toggleMaximize']],
    ['a right press does nothing', 'titlebar', 'mousedown', { button: 2 }, []],
    ['a press on a button does not drag', 'titlebar-close', 'mousedown', {}, []],
    ['a press on a button glyph does not drag', '[data-testid="titlebar-minimize"] svg', 'mousedown', {}, []],
    ['Minimize', 'titlebar-minimize', 'click', {}, ['minimize']],
    ['Maximize', 'titlebar-maximize', 'click', {}, ['toggleMaximize']],
    ['Close', 'titlebar-close', 'click', {}, ['close']],
  ])('%s', (_, target, type, init, expected) => {
    press(bar.get(target), type, init);
    expect(calledOps()).toEqual(expected);
  });

  it('names each window button for tooltips and screen readers', () => {
    const names = ['minimize', 'maximize', 'close'].map((id) => {
      const button = bar.get(`titlebar-${id}`);
      return [button.title, button.getAttribute('aria-label')];
    });
    expect(names).toEqual([
      ['Minimize', 'Minimize'],
      ['Maximize', 'Maximize'],
      ['Close', 'Close'],
    ]);
  });

  it.each([
    ['fr', ['Réduire', 'Agrandir', 'Fermer']],
    ['ar', ['تصغير', 'تكبير', 'إغلاق']],
    ['xx', ['Minimize', 'Maximize', 'Close']],
  ])('names the buttons in the display language "%s" as soon as its texts are there', async (locale, names) => {
    await act(async () => {
      settingsStore.getState().setAppLanguage(locale);
      await loadMessages(locale);
    });
    const shown = ['minimize', 'maximize', 'close'].map((id) => bar.get(`titlebar-${id}`));
    expect(shown.map((button) => [button.title, button.getAttribute('aria-label')])).toEqual(
      names.map((name) => [name, name]),
    );
    expect(bar.get('titlebar-brand').textContent).toBe('Borvanta Voice');
  });
});
