export { LOCALES, isRtl, type Locale, type LocaleCode } from './locales';
export { en, UNTRANSLATED_KEYS, type MessageKey, type MessageTable } from './messages/en';
export {
  MESSAGE_TABLE_CODES,
  loadMessages,
  messageTable,
  messagesReady,
  translator,
  type MessageVariables,
  type Translate,
} from './translate';
export { useTranslation } from './useTranslation';
export { LocaleDirection } from './LocaleDirection';
