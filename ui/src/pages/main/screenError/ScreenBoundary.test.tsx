// @vitest-environment jsdom
import { act, useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { mount, press, type Mounted } from '../../../testing/mount';
import { ScreenBoundary } from './ScreenBoundary';

// The Home screen throws while `homeFails` is set; every other screen draws.
const failures = vi.hoisted(() => ({ homeFails: false }));
vi.mock('../tabs/HomeTab', () => ({
  HomeTab: () => {
    if (failures.homeFails) throw new Error('no transcripts table');
    return <h1>Home works</h1>;
  },
}));

let page: Mounted | undefined;
afterEach(() => {
  page?.unmount();
  page = undefined;
  failures.homeFails = false;
  vi.restoreAllMocks();
});

/** The web console: what was logged, with React's own report of the throw kept quiet. */
function console_() {
  vi.spyOn(console, 'error').mockImplementation(() => {});
  return vi.spyOn(console, 'warn').mockImplementation(() => {});
}

describe('a screen that throws while drawing', () => {
  it('gives its place to the panel, logs why, and leaves the rest of the settings page working', async () => {
    const warn = console_();
    failures.homeFails = true;
    const { SettingsPage } = await import('../settings/SettingsPage');
    page = mount(<SettingsPage />);

    const panel = page.get('panel-home');
    expect(panel.querySelector('[data-testid="screen-error"]')?.textContent).toContain('Something went wrong in this screen');
    expect(warn.mock.calls).toEqual([['drawing the home screen failed: no transcripts table']]);
    // Reload draws the screen afresh, which now works.
    failures.homeFails = false;
    press(page.get('screen-error-reload'), 'click');
    expect(page.get('panel-home').textContent).toContain('Home works');
    // The sidebar kept working all along.
    press(page.get('[data-testid="tab-about"]'), 'mousedown');
    expect(page.get('[role="tab"][aria-selected="true"]').textContent).toBe('About');
  });

  it('starts the screen with fresh state on reload', () => {
    console_();
    function Counter() {
      const [count, setCount] = useState(0);
      if (count === 2) throw new Error('two');
      return (
        <button type="button" data-testid="count" onClick={() => setCount(count + 1)}>
          {count}
        </button>
      );
    }
    page = mount(
      <div>
        <ScreenBoundary screen="test">
          <Counter />
        </ScreenBoundary>
        <p data-testid="beside">beside</p>
      </div>,
    );
    press(page.get('count'), 'click');
    press(page.get('count'), 'click');
    expect(page.get('screen-error')).toBeTruthy();
    expect(page.get('beside').textContent).toBe('beside');
    act(() => page!.get('screen-error-reload').click());
    expect(page.get('count').textContent).toBe('0');
  });
});
