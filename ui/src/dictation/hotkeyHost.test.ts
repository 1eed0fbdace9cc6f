import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { COPIED_ONLY_MS, ERROR_RESET_MS, createHotkeyDictation } from './hotkeyHost';
import { T0, activeGroqRecord, deferred, fakePage, settle, type FakePage } from './testing/fakeDeps';

function hotkeyHost(page: FakePage) {
  return createHotkeyDictation(page.deps, page.app);
}

const state = (page: FakePage) => page.app.getState();

/** Two presses in toggle mode: one whole dictation. */
async function dictate(page: FakePage, host = hotkeyHost(page)) {
  await host.hotkeyDown();
  await host.hotkeyDown();
  return host;
}

beforeEach(() => {
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});
afterEach(() => {
  vi.restoreAllMocks();
  vi.useRealTimers();
});

describe('push-to-talk', () => {
  it('stops as soon as the recorder has started when the key was released during the start', async () => {
    const page = fakePage({ pushToTalk: true });
    const started = deferred<unknown>();
    page.commands.startRecording.mockReturnValueOnce(started.promise);
    const host = hotkeyHost(page);

    const press = host.hotkeyDown();
    await host.hotkeyUp();
    expect(page.commands.stopRecording).not.toHaveBeenCalled();
    expect(state(page).recordingState).toBe('idle');

    started.resolve('capture-1');
    await press;
    expect(page.calls).toEqual(['start_recording', 'stop_recording', 'get_whisper_model_path', 'transcribe_local', 'paste_to_active_app']);
    expect(state(page).recordingState).toBe('idle');
    expect(state(page).recentTranscripts).toHaveLength(1);
  });

  it('forgets that release when the start fails', async () => {
    const page = fakePage({ pushToTalk: true });
    const started = deferred<unknown>();
    page.commands.startRecording.mockReturnValueOnce(started.promise);
    const host = hotkeyHost(page);

    const press = host.hotkeyDown();
    await host.hotkeyUp();
    started.reject(new Error('no input device'));
    await press;

    expect(page.commands.stopRecording).not.toHaveBeenCalled();
    expect(state(page)).toMatchObject({ recordingState: 'error', error: 'no input device' });
    host.dispose();
  });

  it('keeps recording when the key is pressed again before the start completes', async () => {
    const page = fakePage({ pushToTalk: true });
    const started = deferred<unknown>();
    page.commands.startRecording.mockReturnValueOnce(started.promise);
    const host = hotkeyHost(page);

    const press = host.hotkeyDown();
    await host.hotkeyUp();
    await host.hotkeyDown();
    started.resolve('capture-1');
    await press;

    expect(page.commands.startRecording).toHaveBeenCalledOnce();
    expect(state(page).recordingState).toBe('recording');
    await host.hotkeyUp();
    expect(state(page).recentTranscripts).toHaveLength(1);
  });

  it('ignores a release while nothing records', async () => {
    const page = fakePage({ pushToTalk: true });
    await hotkeyHost(page).hotkeyUp();
    expect(page.calls).toEqual([]);
  });
});

describe('toggle', () => {
  it.each([
    ['processing', 'stopRecording'],
    ['transcribing', 'transcribeLocal'],
  ] as const)('a press during %s starts nothing', async (busyState, slowCommand) => {
    const page = fakePage();
    const slow = deferred<never>();
    page.commands[slowCommand].mockReturnValueOnce(slow.promise);
    const host = hotkeyHost(page);

    await host.hotkeyDown();
    const stopping = host.hotkeyDown();
    await settle();
    expect(state(page).recordingState).toBe(busyState);

    await host.hotkeyDown();
    expect(page.commands.startRecording).toHaveBeenCalledOnce();
    slow.reject(new Error('late failure'));
    await stopping;
    host.dispose();
  });

  it('a press during an error starts a new recording at once, and the pending reset no longer fires', async () => {
    vi.useFakeTimers();
    const page = fakePage();
    page.commands.startRecording.mockRejectedValueOnce(new Error('device busy'));
    const host = hotkeyHost(page);

    await host.hotkeyDown();
    expect(state(page)).toMatchObject({ recordingState: 'error', error: 'device busy' });

    vi.advanceTimersByTime(ERROR_RESET_MS - 1);
    await host.hotkeyDown();
    expect(state(page)).toMatchObject({ recordingState: 'recording', error: null });
    vi.advanceTimersByTime(ERROR_RESET_MS * 2);
    expect(state(page).recordingState).toBe('recording');
  });

  it('a second press during the start is kept as a stop', async () => {
    const page = fakePage();
    const started = deferred<unknown>();
    page.commands.startRecording.mockReturnValueOnce(started.promise);
    const host = hotkeyHost(page);

    const first = host.hotkeyDown();
    await host.hotkeyDown();
    started.resolve('capture-1');
    await first;

    expect(page.commands.startRecording).toHaveBeenCalledOnce();
    expect(page.commands.stopRecording).toHaveBeenCalledOnce();
    expect(state(page).recordingState).toBe('idle');
  });

  it('ignores the release', async () => {
    const page = fakePage();
    const host = hotkeyHost(page);
    await host.hotkeyDown();
    await host.hotkeyUp();
    expect(state(page).recordingState).toBe('recording');
  });
});

describe('error reset', () => {
  it('shows an error for 2200 ms, then is idle again with no message', async () => {
    vi.useFakeTimers();
    const page = fakePage();
    page.commands.transcribeLocal.mockRejectedValueOnce(new Error('whisper exited with code 3'));
    await dictate(page);

    expect(state(page)).toMatchObject({ recordingState: 'error', error: 'whisper exited with code 3' });
    vi.advanceTimersByTime(ERROR_RESET_MS - 1);
    expect(state(page).recordingState).toBe('error');
    vi.advanceTimersByTime(1);
    expect(state(page)).toMatchObject({ recordingState: 'idle', error: null });
    expect(state(page).recentTranscripts).toEqual([]);
    expect(page.recorded).toEqual([]);
  });
});

describe('recordings', () => {
  it('transcribes one file once, however often the recorder returns it', async () => {
    const page = fakePage();
    const host = await dictate(page);
    await dictate(page, host);

    expect(page.commands.stopRecording).toHaveBeenCalledTimes(2);
    expect(page.commands.transcribeLocal).toHaveBeenCalledOnce();
    expect(state(page).recentTranscripts).toHaveLength(1);
    expect(state(page).recordingState).toBe('idle');
  });

  it('ends without a transcript when the recorder returns no file', async () => {
    const page = fakePage();
    page.commands.stopRecording.mockResolvedValueOnce('');
    await dictate(page);
    expect(page.calls).toEqual(['start_recording', 'stop_recording']);
    expect(state(page).recordingState).toBe('idle');
  });

  it('keeps, counts and pastes a dictation whose text is empty', async () => {
    const page = fakePage();
    page.commands.transcribeLocal.mockResolvedValueOnce({ text: '  \n ', segments: [] });
    await dictate(page);

    expect(state(page).recentTranscripts.map((t) => t.text)).toEqual(['']);
    expect(page.recorded.map((t) => t.text)).toEqual(['']);
    expect(page.commands.pasteToActiveApp).toHaveBeenCalledWith('', true);
  });

  it('makes a transcript named by its time, with the file and the time up to the transcription', async () => {
    const page = fakePage({ localWhisperModel: 'base.en' });
    const host = hotkeyHost(page);
    await host.hotkeyDown();
    page.clock = T0 + 4_000;
    page.commands.transcribeLocal.mockImplementationOnce(async () => {
      page.clock = T0 + 9_000;
      return { text: ' hello ', segments: [] };
    });
    await host.hotkeyDown();

    expect(page.commands.getWhisperModelPath).toHaveBeenCalledWith('base.en');
    expect(page.commands.transcribeLocal).toHaveBeenCalledWith({
      audioPath: '/recordings/one.wav',
      modelPath: '/models/ggml-base.en.bin',
      language: 'auto',
    });
    const transcript = {
      id: String(T0 + 9_000),
      text: 'hello',
      providerId: 'local',
      model: 'base.en',
      durationMs: 4_000,
      timestamp: T0 + 9_000,
      audioPath: '/recordings/one.wav',
    };
    expect(state(page).recentTranscripts).toEqual([transcript]);
    expect(page.announced).toEqual([transcript]);
    expect(page.recorded).toEqual([transcript]);
    // Kept for the pill's last reading; only the Home host clears it.
    expect(state(page).recordingStartedAt).toBe(T0);
  });

  it.each([
    ['auto', null],
    ['de', 'de'],
  ])('sends the cloud provider the record, its key and the language %s as %s', async (language, sent) => {
    const page = fakePage({ language });
    activeGroqRecord(page, { providerId: 'whisperhub', baseUrl: '' });
    await dictate(page);

    expect(page.commands.getSecret).toHaveBeenCalledWith('provider:rec-1');
    // A service outside the catalogue is still tried by the hotkey.
    expect(page.commands.transcribeRemote).toHaveBeenCalledWith({
      providerId: 'whisperhub',
      audioPath: '/recordings/one.wav',
      apiKey: 'key-123',
      baseUrl: null,
      model: 'whisper-large-v3',
      language: sent,
    });
    expect(state(page).recentTranscripts[0]).toMatchObject({
      text: 'from the cloud',
      providerId: 'whisperhub',
      model: 'whisper-large-v3',
    });
  });

  it("reads the key at the press, once, and fails in the store's words on a key that cannot be read", async () => {
    const page = fakePage();
    activeGroqRecord(page);
    const stopped = deferred<string>();
    page.commands.stopRecording.mockReturnValueOnce(stopped.promise);
    const host = hotkeyHost(page);
    await host.hotkeyDown();
    expect(page.calls).toEqual(['get_secret', 'start_recording']);
    const stop = host.hotkeyDown();
    expect(page.calls).toEqual(['get_secret', 'start_recording', 'stop_recording']);
    stopped.resolve('/recordings/one.wav');
    await stop;
    expect(page.commands.getSecret).toHaveBeenCalledTimes(1);
    expect(page.commands.transcribeRemote).toHaveBeenCalledWith(expect.objectContaining({ apiKey: 'key-123' }));

    page.commands.getSecret.mockRejectedValueOnce(new Error('keyring locked'));
    await host.hotkeyDown();
    expect(state(page)).toMatchObject({ recordingState: 'error', error: 'keyring locked' });
    expect(page.commands.startRecording).toHaveBeenCalledTimes(1);
    host.dispose();
  });

  it('corrects with the dictionary, then expands snippets over the corrected text', async () => {
    const page = fakePage();
    page.commands.transcribeLocal.mockResolvedValueOnce({ text: '  dot net sign off ', segments: [] });
    page.dictionary.push(
      { from: 'dot net', to: '.net', enabled: true, matchMode: 'phrase', caseSensitive: false },
      { from: 'sign off', to: 'signature', enabled: true, matchMode: 'phrase', caseSensitive: false },
    );
    page.snippets.push({ trigger: 'signature', expansion: 'Best,\nAda', enabled: true });
    await dictate(page);
    expect(state(page).recentTranscripts[0].text).toBe('.net Best,\nAda');
  });

  it('ignores a failed paste', async () => {
    const page = fakePage();
    page.commands.pasteToActiveApp.mockRejectedValueOnce(new Error('no focused window'));
    await dictate(page);
    expect(state(page)).toMatchObject({ recordingState: 'idle', error: null });
    expect(state(page).recentTranscripts).toHaveLength(1);
  });

  it('shows a paste the core gave up afterwards, but not over a new recording', async () => {
    const page = fakePage();
    const host = await dictate(page);
    host.pasteFailed('not pasted: another program keeps taking the clipboard');
    expect(state(page)).toMatchObject({
      recordingState: 'error',
      error: 'not pasted: another program keeps taking the clipboard',
    });
    expect(state(page).recentTranscripts).toHaveLength(1);

    await host.hotkeyDown();
    host.pasteFailed('not pasted: another program keeps taking the clipboard');
    expect(state(page)).toMatchObject({ recordingState: 'recording', error: null });
    host.dispose();
  });

  it('says the text waits on the clipboard when nothing could paste it, for a while and not over a new take', async () => {
    vi.useFakeTimers();
    try {
      const page = fakePage();
      const host = await dictate(page);
      host.pasteCopiedOnly();
      expect(state(page)).toMatchObject({ recordingState: 'idle', notice: 'copiedOnly', error: null });
      vi.advanceTimersByTime(COPIED_ONLY_MS);
      expect(state(page).notice).toBeNull();

      await host.hotkeyDown();
      host.pasteCopiedOnly();
      expect(state(page)).toMatchObject({ recordingState: 'recording', notice: null });
      host.dispose();
    } finally {
      vi.useRealTimers();
    }
  });
});
