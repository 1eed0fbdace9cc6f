import { getProviderMeta, type ProviderMeta } from '../../../../stores/providers';

/** What the provider form holds while the user types. */
export interface ProviderFormFields {
  providerId: string;
  label: string;
  apiKey: string;
  baseUrl: string;
  model: string;
}

export const EMPTY_FORM: Readonly<ProviderFormFields> = Object.freeze({
  providerId: '',
  label: '',
  apiKey: '',
  baseUrl: '',
  model: '',
});

/** The Model field is asked for only when adding a provider that lists no models of its own. */
export function asksForModel(meta: ProviderMeta | undefined, editing: boolean): boolean {
  return !editing && meta !== undefined && meta.models.length === 0;
}

/**
 * Save is possible once a provider is chosen, with a base URL where the
 * provider takes one, a key unless the record already has one, and a model
 * where the form asks for it.
 */
export function canSave(
  fields: ProviderFormFields,
  meta: ProviderMeta | undefined,
  context: { editing: boolean; hasSavedKey: boolean },
): boolean {
  if (!meta) return false;
  if (meta.hasBaseUrl && fields.baseUrl.trim() === '') return false;
  if (!context.hasSavedKey && fields.apiKey.trim() === '') return false;
  if (asksForModel(meta, context.editing) && fields.model.trim() === '') return false;
  return true;
}

/**
 * The choice of a provider in the picker: its name fills a blank display
 * name, or replaces the name the previous choice filled in, and its address
 * becomes the base URL.
 */
export function pickProvider(fields: ProviderFormFields, meta: ProviderMeta): ProviderFormFields {
  const label = fields.label.trim();
  const filledIn = label === '' || label === getProviderMeta(fields.providerId)?.label;
  return { ...fields, providerId: meta.id, label: filledIn ? meta.label : fields.label, baseUrl: meta.defaultBaseUrl };
}

const LOOPBACK_HOSTS = new Set(['localhost', '[::1]', '::1']);

/**
 * A base URL that would send the key in the clear over a network: plain
 * http to a host other than this machine. Such addresses are allowed (a
 * home server is a real case), but the form says what they mean.
 */
export function sendsKeyUnencrypted(baseUrl: string): boolean {
  let url: URL;
  try {
    url = new URL(baseUrl.trim());
  } catch {
    return false;
  }
  if (url.protocol !== 'http:') return false;
  const host = url.hostname.toLowerCase();
  return !(LOOPBACK_HOSTS.has(host) || host.endsWith('.localhost') || /^127(\.\d{1,3}){3}$/.test(host));
}
