import { describe, expect, it } from 'vitest';
import type { WhisperDiagnostics } from '../../../../bridge';
import { translator } from '../../../../i18n/translate';
import { engineStatusView } from './engineStatus';

const t = translator('en');
const none: WhisperDiagnostics = {
  path: null,
  kind: null,
  install_dir: '/home/u/.local/share/borvanta-voice/whisper',
  source: null,
  bundled_version: '1.9.1',
  installable: false,
};
const strip = (text: string | null) => text?.replace(/[\u2066\u2069]/g, '') ?? null;

describe('the engine row of the Local Whisper tab', () => {
  it.each<[string, Partial<WhisperDiagnostics>, { status: string; install: boolean; found: boolean }]>([
    [
      'the shipped engine',
      { path: '/usr/lib/borvanta-voice/whisper-engine/whisper-cli', source: 'bundled', kind: 'Native' },
      { status: 'Bundled whisper.cpp 1.9.1', install: false, found: true },
    ],
    [
      "the user's own, on the PATH",
      { path: '/opt/w/whisper-cli', source: 'path', kind: 'Native' },
      { status: 'Your own whisper.cpp: /opt/w/whisper-cli', install: false, found: true },
    ],
    [
      'nothing, and no release to install: no button that cannot succeed',
      {},
      { status: 'No engine found', install: false, found: false },
    ],
    [
      'nothing, with a release to install',
      { installable: true, bundled_version: null },
      {
        status: 'Not installed — drop whisper-cli into /home/u/.local/share/borvanta-voice/whisper',
        install: true,
        found: false,
      },
    ],
  ])('%s', (_, facts, expected) => {
    const view = engineStatusView(false, { ...none, ...facts }, t);
    expect(strip(view.status)).toBe(expected.status);
    expect(view.showInstall).toBe(expected.install);
    expect(view.engineFound).toBe(expected.found);
  });

  it('tells how to use one’s own engine, and that the shipped one stands by behind it', () => {
    const own = engineStatusView(false, { ...none, path: '/opt/w/whisper-cli', source: 'path' }, t);
    expect(strip(own.hint)).toBe(
      'To use your own whisper.cpp, put whisper-cli on your PATH or into /home/u/.local/share/borvanta-voice/whisper; it is used before the bundled one. The bundled whisper.cpp 1.9.1 is used when yours is gone.',
    );
    expect(strip(engineStatusView(false, { ...none, install_dir: null }, t).hint)).toBe(
      'To use your own whisper.cpp, put whisper-cli on your PATH.',
    );
    expect(engineStatusView(true, none, t)).toMatchObject({ status: 'Checking…', hint: null, showInstall: false });
  });
});
