// What keeps a press from dictating, as both windows exchange it: the page
// event that carries it comes from the other window, so it is checked
// before it is shown.

export type DictationBlocker =
  | { reason: 'no-engine' }
  | { reason: 'no-model'; model: string }
  | { reason: 'no-provider' }
  | { reason: 'no-key'; label: string };

/** A blocker from another window's event, or null for anything else. */
export function asBlocker(payload: unknown): DictationBlocker | null {
  if (typeof payload !== 'object' || payload === null) return null;
  const { reason, model, label } = payload as Record<string, unknown>;
  if (reason === 'no-engine' || reason === 'no-provider') return { reason };
  if (reason === 'no-model' && typeof model === 'string') return { reason, model };
  if (reason === 'no-key' && typeof label === 'string') return { reason, label };
  return null;
}
