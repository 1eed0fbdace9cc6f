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
      (rule: unknown) =>
        typeof rule === 'object' &&
        rule !== null &&
        typeof (rule as Partial<PasteKeyRule>).windowClass === 'string' &&
        PASTE_KEYS.includes((rule as Partial<PasteKeyRule>).keys as PasteKeysName),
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
    // A stored list may hold anything; each member is checked before it is used.
    .map((rule: Partial<PasteKeyRule> | null) => ({ windowClass: String(rule?.windowClass ?? '').trim(), keys: rule?.keys }))
    .filter(
      (rule): rule is PasteKeyRule =>
        rule.windowClass !== '' && !/[\n=]/.test(rule.windowClass) && PASTE_KEYS.includes(rule.keys as PasteKeysName),
    )
    .map((rule) => `${rule.windowClass} = ${rule.keys}`)
    .join('\n');
}
