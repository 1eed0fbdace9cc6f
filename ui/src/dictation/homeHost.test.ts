import { afterEach, describe, expect, it, vi } from 'vitest';
import { createHomeDictation } from './homeHost';
import { T0, deferred, fakePage, settle, type FakePage } from './testing/fakeDeps';

const state = (page: FakePage) => page.app.getState();

/** Two clicks: one whole dictation. */
async function dictate(page: FakePage, host = createHomeDictation(page.deps, page.app)) {
  await host.toggle();
  await host.toggle();
  return host;
}

afterEach(() => {
  vi.useRealTimers();
});

describe('the record button', () => {
  it('reads "recording" before the recorder has answered, on the chosen microphone', async () => {
    const page = fakePage({ inputDeviceId: 'usb-mic' });
    const started = deferred<unknown>();
    page.commands.startRecording.mockReturnValueOnce(started.promise);
    const host = createHomeDictation(page.deps, page.app);

    const click = host.toggle();
    await settle();
    expect(state(page)).toMatchObject({ recordingState: 'recording', recordingStartedAt: T0 });
    expect(page.commands.startRecording).toHaveBeenCalledWith('usb-mic');
    started.resolve('capture-1');
    await click;
  });

  it('does nothing while the recording is being processed', async () => {
    const page = fakePage();
    const stopped = deferred<string>();
    page.commands.stopRecording.mockReturnValueOnce(stopped.promise);
    const host = createHomeDictation(page.deps, page.app);

    await host.toggle();
    const stopping = host.toggle();
    await settle();
    await host.toggle();
    expect(page.calls).toEqual(['start_recording', 'stop_recording']);
    stopped.resolve('/recordings/one.wav');
    await stopping;
  });

  it('keeps a failed start on screen until the next start', async () => {
    vi.useFakeTimers();
    const page = fakePage();
    page.commands.startRecording.mockRejectedValueOnce(new Error('device unplugged'));
    const host = createHomeDictation(page.deps, page.app);

    await host.toggle();
    vi.advanceTimersByTime(60_000);
    expect(state(page)).toMatchObject({ recordingState: 'error', error: 'device unplugged', recordingStartedAt: null });

    await host.toggle();
    expect(state(page)).toMatchObject({ recordingState: 'recording', error: null });
  });
});

describe('a finished dictation', () => {
  it('gets a UUID, no file, and the time up to the end of the text passes', async () => {
    const page = fakePage();
    const host = createHomeDictation(page.deps, page.app);
    await host.toggle();
    page.commands.transcribeLocal.mockImplementationOnce(async () => {
      page.clock = T0 + 7_500;
      return { text: 'hello', segments: [] };
    });
    await host.toggle();

    const transcript = {
      id: '5f0c8d52-3a43-4c55-9a47-0e4b8b8a1f11',
      text: 'hello',
      providerId: 'local',
      model: 'small.en',
      durationMs: 7_500,
      timestamp: T0 + 7_500,
    };
    expect(state(page).recentTranscripts).toEqual([transcript]);
    expect(page.recorded).toEqual([transcript]);
    expect(state(page)).toMatchObject({ recordingState: 'idle', recordingStartedAt: null });
  });

  it('is named by the time and 8 hexadecimal digits where no UUID can be made', async () => {
    const page = fakePage();
    page.uuid = null;
    await dictate(page);
    expect(state(page).recentTranscripts[0].id).toMatch(new RegExp(`^${T0}-[0-9a-f]{8}$`));
  });

  it('leaves no trace when nothing is left of the text', async () => {
    const page = fakePage();
    page.commands.transcribeLocal.mockResolvedValueOnce({ text: ' um ', segments: [] });
    page.dictionary.push({ from: 'um', to: '', enabled: true, matchMode: 'phrase', caseSensitive: false });
    await dictate(page);

    expect(state(page).recentTranscripts).toEqual([]);
    expect(page.recorded).toEqual([]);
    expect(page.calls).not.toContain('paste_to_active_app');
    expect(state(page)).toMatchObject({ recordingState: 'idle', recordingStartedAt: null });
  });

  it('shows a failed paste, after the transcript was kept and counted', async () => {
    const page = fakePage();
    page.commands.pasteToActiveApp.mockRejectedValueOnce(new Error('Could not open the clipboard'));
    await dictate(page);

    expect(state(page)).toMatchObject({
      recordingState: 'error',
      error: 'Could not open the clipboard',
      recordingStartedAt: null,
    });
    expect(state(page).recentTranscripts).toHaveLength(1);
    expect(page.recorded).toHaveLength(1);
  });

  it('transcribes one file once, however often the recorder returns it', async () => {
    const page = fakePage();
    const host = await dictate(page);
    await dictate(page, host);
    expect(page.commands.transcribeLocal).toHaveBeenCalledOnce();
    expect(state(page).recordingState).toBe('idle');
  });
});
