import { beforeEach, describe, expect, it, vi } from 'vitest';
import { createHomeDictation } from './homeHost';
import { createHotkeyDictation } from './hotkeyHost';
import { activeGroqRecord, deferred, fakePage, settle, type FakePage } from './testing/fakeDeps';

// What the two hosts share, and where they word things differently.

type HostName = 'hotkey' | 'home';

/** The host's "press": a hotkey press in toggle mode or a click on the record button. */
function press(name: HostName, page: FakePage): () => Promise<void> {
  if (name === 'hotkey') {
    const host = createHotkeyDictation(page.deps, page.app);
    return () => host.hotkeyDown();
  }
  const host = createHomeDictation(page.deps, page.app);
  return () => host.toggle();
}

async function dictate(name: HostName, page: FakePage) {
  const toggle = press(name, page);
  await toggle();
  await toggle();
}

beforeEach(() => {
  vi.useFakeTimers();
  vi.spyOn(console, 'warn').mockImplementation(() => {});
  return () => {
    vi.restoreAllMocks();
    vi.useRealTimers();
  };
});

describe('cloud failures the controller words itself', () => {
  const noRecord = (page: FakePage) => {
    page.settings.mode = 'cloud';
    page.settings.activeProviderId = 'gone';
  };
  const unknownService = (page: FakePage) => activeGroqRecord(page, { providerId: 'whisperhub' });
  const keyIs = (key: string | null) => (page: FakePage) => {
    activeGroqRecord(page);
    page.commands.getSecret.mockResolvedValue(key);
  };
  const keyUnreadable = (page: FakePage) => {
    activeGroqRecord(page);
    page.commands.getSecret.mockRejectedValue(new Error('The keyring is locked'));
  };

  it.each([
    ['hotkey', 'no record has the active id', noRecord, 'no active provider configured'],
    ['hotkey', 'no key is stored', keyIs(null), 'missing api key — open settings'],
    ['hotkey', 'the stored key is empty', keyIs(''), 'missing api key — open settings'],
    ['hotkey', 'the key cannot be read', keyUnreadable, 'The keyring is locked'],
    ['home', 'no record has the active id', noRecord, 'No cloud provider configured'],
    ['home', "the record's service is not in the catalogue", unknownService, 'No cloud provider configured'],
    ['home', 'no key is stored', keyIs(null), 'Missing API key for Groq'],
    ['home', 'the key cannot be read', keyUnreadable, 'The keyring is locked'],
  ] as const)('%s host, when %s: "%s"', async (name, _when, setUp, message) => {
    const page = fakePage();
    setUp(page);
    await dictate(name, page);

    expect(page.app.getState()).toMatchObject({ recordingState: 'error', error: message });
    expect(page.commands.startRecording).not.toHaveBeenCalled();
    expect(page.commands.transcribeRemote).not.toHaveBeenCalled();
    expect(page.app.getState().recentTranscripts).toEqual([]);
    expect(page.recorded).toEqual([]);
  });
});

describe('a press that cannot dictate', () => {
  const noEngine = (page: FakePage) => page.commands.detectWhisperBinary.mockResolvedValue(null);
  const noModel = (page: FakePage) => page.commands.listWhisperModels.mockResolvedValue(['tiny.en']);
  const noRecord = (page: FakePage) => {
    page.settings.mode = 'cloud';
    page.settings.activeProviderId = 'gone';
  };
  const noKey = (page: FakePage) => {
    activeGroqRecord(page);
    page.commands.getSecret.mockResolvedValue(null);
  };

  it.each([
    ['hotkey', 'no engine', noEngine, 'Whisper binary not found', { reason: 'no-engine' }],
    ['home', 'no engine', noEngine, 'Whisper binary not found', { reason: 'no-engine' }],
    ['hotkey', 'no model file', noModel, 'model small.en is not downloaded', { reason: 'no-model', model: 'small.en' }],
    ['home', 'no model file', noModel, 'model small.en is not downloaded', { reason: 'no-model', model: 'small.en' }],
    ['hotkey', 'no provider', noRecord, 'no active provider configured', { reason: 'no-provider' }],
    ['home', 'no key', noKey, 'Missing API key for Groq', { reason: 'no-key', label: 'Groq' }],
  ] as const)('%s host, %s: fails at once, records nothing and says what blocks it', async (name, _, setUp, message, blocker) => {
    const page = fakePage({ playStartSound: true });
    setUp(page);
    const toggle = press(name, page);
    await toggle();
    expect(page.app.getState()).toMatchObject({ recordingState: 'error', error: message });
    expect(page.calls.filter((call) => call !== 'get_secret')).toEqual([]);
    expect(page.blockers).toEqual([blocker]);

    // Fixed: the next press records, and the main window hears that nothing blocks it now.
    page.commands.detectWhisperBinary.mockResolvedValue('/w/whisper-cli');
    page.commands.listWhisperModels.mockResolvedValue(['small.en']);
    page.settings.mode = 'local';
    await toggle();
    expect(page.app.getState().recordingState).toBe('recording');
    expect(page.blockers).toEqual([blocker, null]);
  });
});

describe('delivery', () => {
  it.each([
    ['hotkey', true, false, { paste: ['hello world', true], copy: null }],
    ['hotkey', true, true, { paste: ['hello world', false], copy: null }],
    ['hotkey', false, true, { paste: null, copy: 'hello world' }],
    ['hotkey', false, false, { paste: null, copy: null }],
    ['home', true, false, { paste: ['hello world', true], copy: null }],
    ['home', true, true, { paste: ['hello world', false], copy: null }],
    ['home', false, true, { paste: null, copy: 'hello world' }],
    ['home', false, false, { paste: null, copy: null }],
  ] as const)('%s host, auto-paste %s, auto-copy %s', async (name, autoPaste, autoCopy, expected) => {
    const page = fakePage({ autoPasteOnComplete: autoPaste, autoCopyOnComplete: autoCopy });
    await dictate(name, page);

    expect(page.commands.pasteToActiveApp.mock.calls).toEqual(expected.paste ? [expected.paste] : []);
    expect(page.clipboard.mock.calls).toEqual(expected.copy ? [[expected.copy]] : []);
    expect(page.app.getState().recordingState).toBe('idle');
  });
});

describe('keeping the transcript', () => {
  it.each(['hotkey', 'home'] as const)(
    '%s host: the text is delivered first, and statistics that cannot be kept stop nothing',
    async (name) => {
      const page = fakePage();
      const order: string[] = [];
      page.commands.pasteToActiveApp.mockImplementation(async () => void order.push('paste'));
      page.deps.recordTranscript = () => {
        order.push('statistics');
        throw new TypeError('v.some is not a function');
      };
      await dictate(name, page);

      expect(order).toEqual(['paste', 'statistics']);
      expect(page.app.getState()).toMatchObject({ recordingState: 'idle', error: null });
      expect(page.app.getState().recentTranscripts.map((t) => t.text)).toEqual(['hello world']);
      // The next dictation goes through as well.
      page.commands.stopRecording.mockResolvedValue('/recordings/two.wav');
      await dictate(name, page);
      expect(order).toEqual(['paste', 'statistics', 'paste', 'statistics']);
    },
  );
});

describe('cues', () => {
  it.each(['hotkey', 'home'] as const)('%s host: the start cue never holds up the recorder', async (name) => {
    const page = fakePage({ playStartSound: true });
    page.playCue.mockReturnValue(deferred<void>().promise);
    await press(name, page)();
    expect(page.calls).toEqual(['start_recording', 'cue:start']);
  });

  it.each(['hotkey', 'home'] as const)('%s host: the stop cue plays once the recorder has stopped', async (name) => {
    const page = fakePage({ playStopSound: true });
    const stopped = deferred<string>();
    page.commands.stopRecording.mockReturnValueOnce(stopped.promise);
    const toggle = press(name, page);
    await toggle();
    const stopping = toggle();
    await settle();
    expect(page.playCue).not.toHaveBeenCalled();

    stopped.resolve('/recordings/one.wav');
    await stopping;
    expect(page.calls.slice(0, 3)).toEqual(['start_recording', 'stop_recording', 'cue:stop']);
  });

  it.each(['hotkey', 'home'] as const)('%s host: no cue when both are off', async (name) => {
    const page = fakePage({ playStartSound: false, playStopSound: false });
    await dictate(name, page);
    expect(page.playCue).not.toHaveBeenCalled();
  });

  it('a cue that fails changes nothing', async () => {
    const page = fakePage({ playStartSound: true, playStopSound: true });
    page.playCue.mockRejectedValue(new Error('no audio output'));
    await dictate('hotkey', page);
    await settle();
    expect(page.app.getState()).toMatchObject({ recordingState: 'idle', error: null });
  });
});
