// Extra window classes and the keys that paste in them, as the user names
// them in the Recording tab. The core knows the common terminals itself;
// these come first.

export const PASTE_KEYS = ['Ctrl+V', 'Ctrl+Shift+V', 'Shift+Insert'] as const;
export type PasteKeysName = (typeof PASTE_KEYS)[number];

export interface PasteKeyRule {
  /** A window class (on X11 either half of WM_CLASS); case does not matter. */
  windowClass: string;
  keys: PasteKeysName;
}

/** A stored list the panel can show: each row a class (any text) and keys the core knows. */
export function isPasteKeyRuleList(value: unknown): boolean {
  return (
    Array.isArray(value) &&
    value.length <= 100 &&
    value.every(
      (rule) =>
        typeof rule === 'object' &&
        rule !== null &&
        typeof rule.windowClass === 'string' &&
        PASTE_KEYS.includes(rule.keys),
    )
  );
}

/**
 * The rules as the core's `set_paste_key_rules` reads them: "class = keys",
 * one a line. A row still being typed (no class yet) or one with keys the
 * core does not know is left out rather than refused.
 */
export function pasteKeyRulesText(rules: readonly PasteKeyRule[] | undefined): string {
  return (Array.isArray(rules) ? rules : [])
    .map((rule) => ({ windowClass: String(rule?.windowClass ?? '').trim(), keys: rule?.keys }))
    .filter((rule) => rule.windowClass !== '' && !/[\n=]/.test(rule.windowClass) && PASTE_KEYS.includes(rule.keys))
    .map((rule) => `${rule.windowClass} = ${rule.keys}`)
    .join('\n');
}
