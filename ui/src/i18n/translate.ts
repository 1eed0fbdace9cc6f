import { ar } from './messages/ar';
import { en, type MessageKey, type MessageTable } from './messages/en';
import { es } from './messages/es';
import { fr } from './messages/fr';
import { pt } from './messages/pt';
import { ru } from './messages/ru';

export const MESSAGE_TABLES: Readonly<Record<string, MessageTable>> = { en, fr, es, pt, ru, ar };

export type MessageVariables = Record<string, string | number>;
export type Translate = (key: MessageKey, variables?: MessageVariables) => string;

/**
 * The translation function of one display language. A key the language
 * lacks reads in English, a key no table has reads as itself, and every
 * "{name}" is replaced by the variable of that name, however often it occurs.
 */
export function translator(locale: string): Translate {
  const table = Object.hasOwn(MESSAGE_TABLES, locale) ? MESSAGE_TABLES[locale] : en;
  return (key, variables) => {
    let text: string = table[key] ?? en[key] ?? key;
    for (const [name, value] of Object.entries(variables ?? {})) {
      // A function replacement keeps "$&" and the like in a value literal.
      text = text.replaceAll(`{${name}}`, () => String(value));
    }
    return text;
  };
}
