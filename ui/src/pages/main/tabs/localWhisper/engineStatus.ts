import type { WhisperDiagnostics } from '../../../../bridge';
import type { Translate } from '../../../../i18n';

// What the Local Whisper tab says about the engine: which one is in use (the
// one that ships with the program, the user's own, or none), how to use
// one's own, and an install button only where an installation can succeed.

export interface EngineStatusView {
  status: string;
  /** How to use one's own engine; null while checking. */
  hint: string | null;
  showInstall: boolean;
  /** Models can be downloaded: an engine is there to run them. */
  engineFound: boolean;
}

/** A path reads left to right inside a right-to-left sentence too. */
const isolate = (text: string) => `\u2066${text}\u2069`;

export function engineStatusView(
  checking: boolean,
  diagnostics: WhisperDiagnostics | null,
  t: Translate,
): EngineStatusView {
  if (checking) return { status: t('whisper.binary.checking'), hint: null, showInstall: false, engineFound: false };
  const path = diagnostics?.path ?? null;
  const installDir = diagnostics?.install_dir ?? null;
  const bundledVersion = diagnostics?.bundled_version ?? null;
  const installable = diagnostics?.installable ?? false;

  let status: string;
  if (path && diagnostics?.source === 'bundled') status = t('whisper.engine.bundled', { version: bundledVersion ?? '' });
  else if (path) status = t('whisper.engine.own', { path: isolate(path) });
  else if (installable && installDir) status = t('whisper.binary.notInstalledIn', { dir: isolate(installDir) });
  else status = t('whisper.engine.none');

  const hints = [installDir ? t('whisper.engine.ownHint', { dir: isolate(installDir) }) : t('whisper.engine.ownHintPath')];
  if (path && diagnostics?.source !== 'bundled' && bundledVersion)
    hints.push(t('whisper.engine.bundledStandsBy', { version: bundledVersion }));
  return { status, hint: hints.join(' '), showInstall: !path && installable, engineFound: path !== null };
}
