import type { DictationDeps, DictationSettings, ProviderChoice } from './deps';
import { HOME_NO_PROVIDER, HOTKEY_MISSING_KEY, HOTKEY_NO_PROVIDER, homeMissingKey } from './messages';

/** The raw text of one recording and who made it. */
export interface EngineResult {
  text: string;
  /** "local" or the catalogue id of the provider used. */
  providerId: string;
  model: string;
}

/**
 * How a host picks its cloud provider and words the two failures it adds.
 * The hotkey host takes any record with the active id; the Home host also
 * needs the record's service to be in the catalogue, whose label it names.
 */
export interface CloudRules {
  /** The provider to use, or throws with the host's message. */
  pick(deps: DictationDeps, settings: DictationSettings): { record: ProviderChoice; label: string };
  missingKey(label: string): string;
}

export const HOTKEY_CLOUD_RULES: CloudRules = {
  pick(deps, settings) {
    const record = activeRecord(deps, settings);
    if (!record) throw new Error(HOTKEY_NO_PROVIDER);
    return { record, label: record.label };
  },
  missingKey: () => HOTKEY_MISSING_KEY,
};

export const HOME_CLOUD_RULES: CloudRules = {
  pick(deps, settings) {
    const record = activeRecord(deps, settings);
    const label = record ? deps.catalogueLabel(record.providerId) : undefined;
    if (!record || label === undefined) throw new Error(HOME_NO_PROVIDER);
    return { record, label };
  },
  missingKey: homeMissingKey,
};

function activeRecord(deps: DictationDeps, settings: DictationSettings): ProviderChoice | undefined {
  return deps.providers().find((record) => record.id === settings.activeProviderId);
}

/** The credential store's name for a provider record's API key. */
export function providerSecretKey(recordId: string): string {
  return `provider:${recordId}`;
}

/**
 * Starts reading the active provider's key at once, so that the credential
 * store's round trip overlaps the recorder's stop instead of following it.
 * The deps returned answer that one key from the read already under way;
 * nothing changes in local mode or without an active record.
 */
export function withKeyFetchedAhead(deps: DictationDeps): DictationDeps {
  const settings = deps.settings();
  if (settings.mode === 'local') return deps;
  const record = activeRecord(deps, settings);
  if (!record) return deps;
  const key = providerSecretKey(record.id);
  const ahead = deps.commands.getSecret(key);
  // A recording that fails never asks for the key; its failure to read is
  // then nobody's to report.
  ahead.catch(() => undefined);
  const getSecret = (asked: string) => (asked === key ? ahead : deps.commands.getSecret(asked));
  return { ...deps, commands: { ...deps.commands, getSecret } };
}

/** Has the recording turned into text by the engine the `mode` setting names. */
export async function transcribeRecording(
  deps: DictationDeps,
  audioPath: string,
  cloud: CloudRules,
): Promise<EngineResult> {
  const settings = deps.settings();
  if (settings.mode === 'local') return transcribeLocally(deps, audioPath, settings);
  return transcribeInCloud(deps, audioPath, settings, cloud);
}

async function transcribeLocally(
  deps: DictationDeps,
  audioPath: string,
  settings: DictationSettings,
): Promise<EngineResult> {
  const model = settings.localWhisperModel;
  const modelPath = await deps.commands.getWhisperModelPath(model);
  // The local engine understands "auto" itself.
  const result = await deps.commands.transcribeLocal({ audioPath, modelPath, language: settings.language });
  return { text: result.text, providerId: 'local', model };
}

async function transcribeInCloud(
  deps: DictationDeps,
  audioPath: string,
  settings: DictationSettings,
  cloud: CloudRules,
): Promise<EngineResult> {
  const { record, label } = cloud.pick(deps, settings);
  // A store that cannot be read (locked, or no Secret Service at all) fails
  // with its own words: the key is most likely still there, and "missing"
  // would send the user to enter it again.
  const apiKey = await deps.commands.getSecret(providerSecretKey(record.id));
  if (!apiKey) throw new Error(cloud.missingKey(label));
  const text = await deps.commands.transcribeRemote({
    providerId: record.providerId,
    audioPath,
    apiKey,
    baseUrl: record.baseUrl === '' ? null : record.baseUrl,
    model: record.model,
    language: settings.language === 'auto' ? null : settings.language,
  });
  return { text, providerId: record.providerId, model: record.model };
}
