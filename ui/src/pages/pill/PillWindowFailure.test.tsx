// @vitest-environment jsdom
import { act } from 'react';
import { createStore } from 'zustand/vanilla';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { mount, type Mounted } from '../../testing/mount';
import type { PillAppState } from './pillAppState';
import { PillWindow } from './PillWindow';

// The level meter throws whenever it runs, that is while recording.
vi.mock('./useLevelMeter', () => ({
  useLevelMeter: (active: boolean) => {
    if (active) throw new Error('no levels');
  },
}));

let view: Mounted | undefined;
afterEach(() => {
  view?.unmount();
  view = undefined;
  vi.restoreAllMocks();
});

describe('a pill that throws while drawing', () => {
  it('keeps a pill in the window, in the error look, and draws the real one again at the next state', () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const appState = createStore<PillAppState>(() => ({ recordingState: 'idle', recordingLevels: [], error: null }));
    view = mount(<PillWindow appState={appState} />);
    const pill = () => view!.get('.bv-pill');

    act(() => appState.setState({ recordingState: 'recording' }));
    expect(pill().dataset.state).toBe('error');
    expect(pill().title).toBe('Something went wrong in this screen');
    expect(pill().querySelectorAll('.bv-bar')).toHaveLength(24);
    expect(warn.mock.calls).toEqual([['drawing the pill failed: no levels']]);

    act(() => appState.setState({ recordingState: 'transcribing' }));
    expect(pill().dataset.state).toBe('transcribing');
  });
});
