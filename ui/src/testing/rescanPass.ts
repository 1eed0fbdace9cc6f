import type { CompiledRule } from '../textPasses/rules';

/**
 * The pass written the plain way: at every step every rule is searched
 * again from the current position. Too slow for long lists, but obviously
 * right, so the tests and the benchmark hold the fast pass against it.
 */
export function applyCompiledRulesByRescan(text: string, rules: readonly CompiledRule[]): string {
  if (text === '' || rules.length === 0) return text;
  let pos = 0;
  let out = '';
  while (pos < text.length) {
    let best: { start: number; length: number; to: string } | null = null;
    for (const rule of rules) {
      rule.pattern.lastIndex = pos;
      const match = rule.pattern.exec(text);
      if (match === null) continue;
      const length = match[0].length;
      if (best === null || match.index < best.start || (match.index === best.start && length > best.length)) {
        best = { start: match.index, length, to: rule.to };
      }
    }
    if (best === null) break;
    out += text.slice(pos, best.start) + best.to;
    if (best.length > 0) {
      pos = best.start + best.length;
    } else {
      out += text.charAt(best.start);
      pos = best.start + 1;
    }
  }
  return out + text.slice(pos);
}
