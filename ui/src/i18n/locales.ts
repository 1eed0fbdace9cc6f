export interface Locale {
  code: string;
  /** The language's own name for itself. */
  label: string;
  rtl: boolean;
}

/** Display languages, in the order of the language list. */
export const LOCALES: readonly Locale[] = [
  { code: 'en', label: 'English', rtl: false },
  { code: 'fr', label: 'Français', rtl: false },
  { code: 'es', label: 'Español', rtl: false },
  { code: 'pt', label: 'Português', rtl: false },
  { code: 'ru', label: 'Русский', rtl: false },
  { code: 'ar', label: 'العربية', rtl: true },
];

export type LocaleCode = (typeof LOCALES)[number]['code'];

/** True only for a known right-to-left locale; unknown codes read left to right. */
export function isRtl(code: string): boolean {
  return LOCALES.some((locale) => locale.code === code && locale.rtl);
}
