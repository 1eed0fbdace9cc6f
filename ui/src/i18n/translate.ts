import { en, type MessageKey, type MessageTable } from './messages/en';

// English is the fallback of every other table and is always at hand; the
// others are fetched when their language is first shown, so a window never
// carries five languages it does not show.
const LOADERS: Readonly<Record<string, () => Promise<MessageTable>>> = {
  fr: () => import('./messages/fr').then((m) => m.fr),
  es: () => import('./messages/es').then((m) => m.es),
  pt: () => import('./messages/pt').then((m) => m.pt),
  ru: () => import('./messages/ru').then((m) => m.ru),
  ar: () => import('./messages/ar').then((m) => m.ar),
};

/** Every display language with a table: English first, then those fetched on demand. */
export const MESSAGE_TABLE_CODES: readonly string[] = ['en', ...Object.keys(LOADERS)];

const loaded = new Map<string, MessageTable>([['en', en]]);
const loading = new Map<string, Promise<void>>();
const listeners = new Set<() => void>();
let loadCount = 0;

/** True once `locale`'s texts can be shown: English, an unknown code (it reads in English), or a fetched table. */
export function messagesReady(locale: string): boolean {
  return loaded.has(locale) || !Object.hasOwn(LOADERS, locale);
}

/**
 * Fetches `locale`'s table once; resolves when it is ready (at once if it
 * already is). A table that cannot be fetched leaves the language in
 * English, and the next call tries again.
 */
export function loadMessages(locale: string): Promise<void> {
  if (messagesReady(locale)) return Promise.resolve();
  let pending = loading.get(locale);
  if (!pending) {
    pending = LOADERS[locale]()
      .then((table) => {
        loaded.set(locale, table);
        loadCount += 1;
        for (const listener of listeners) listener();
      })
      .finally(() => loading.delete(locale));
    loading.set(locale, pending);
  }
  return pending;
}

/** The table of `locale`, fetching it if need be; English for an unknown code. */
export async function messageTable(locale: string): Promise<MessageTable> {
  await loadMessages(locale);
  return loaded.get(locale) ?? en;
}

/** Calls `listener` whenever a table arrives; returns the unsubscribe. */
export function onMessagesLoaded(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

/** Changes whenever a table arrives: what a component re-renders on. */
export function messagesLoadCount(): number {
  return loadCount;
}

export type MessageVariables = Record<string, string | number>;
export type Translate = (key: MessageKey, variables?: MessageVariables) => string;

/**
 * The translation function of one display language. A key the language
 * lacks reads in English, a key no table has reads as itself, and every
 * "{name}" is replaced by the variable of that name, however often it occurs.
 * A language whose table has not arrived yet reads in English.
 */
export function translator(locale: string): Translate {
  const table = loaded.get(locale) ?? en;
  return (key, variables) => {
    let text: string = table[key] ?? en[key] ?? key;
    for (const [name, value] of Object.entries(variables ?? {})) {
      // A function replacement keeps "$&" and the like in a value literal.
      text = text.replaceAll(`{${name}}`, () => String(value));
    }
    return text;
  };
}
