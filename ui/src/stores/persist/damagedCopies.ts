import { reportSwallowed } from '../../report';
import type { PageStorage } from './pageStorage';
import type { StoredDamage } from './persistedStore';

// A stored entry that a read had to mend is kept as it was found, beside the
// store's own entry, so that nothing the user had is lost without a trace:
// the store's next write replaces the damaged entry, never this copy. Each
// copy says whether the user has been told about it, so the notice shows
// once, in whichever window a start found the damage.

export interface DamagedCopy {
  /** The entry's text as it was found. */
  raw: string;
  /** The fields set back to their defaults; empty when nothing of the entry could be used. */
  fields: string[];
  foundAt: number;
  /** True once the user has seen and closed the notice about it. */
  told: boolean;
}

/** "borvanta-voice-settings" keeps its copy under "borvanta-voice-settings-damaged". */
export function damagedCopyKey(key: string): string {
  return `${key}-damaged`;
}

export function readDamagedCopy(storage: PageStorage, key: string): DamagedCopy | null {
  const text = storage.getItem(damagedCopyKey(key));
  if (text === null) return null;
  try {
    const copy: unknown = JSON.parse(text);
    return isDamagedCopy(copy) ? copy : null;
  } catch {
    return null;
  }
}

const keptListeners = new Set<(key: string) => void>();

/** Calls `listener` whenever this page keeps a new copy. */
export function onDamagedCopyKept(listener: (key: string) => void): () => void {
  keptListeners.add(listener);
  return () => keptListeners.delete(listener);
}

/**
 * Keeps the damaged entry's text. The same text found again (at the next
 * start, or by the other window) is already kept and keeps its `told`.
 */
export function keepDamagedCopy(storage: PageStorage, damage: StoredDamage, now: number): void {
  reportSwallowed(
    `reading ${damage.key}`,
    damage.fields.length > 0 ? `reset ${damage.fields.join(', ')} to the defaults` : 'the entry could not be used',
  );
  if (readDamagedCopy(storage, damage.key)?.raw === damage.raw) return;
  const copy: DamagedCopy = { raw: damage.raw, fields: damage.fields, foundAt: now, told: false };
  storage.setItem(damagedCopyKey(damage.key), JSON.stringify(copy));
  for (const listener of [...keptListeners]) listener(damage.key);
}

export function markDamageTold(storage: PageStorage, key: string): void {
  const copy = readDamagedCopy(storage, key);
  if (copy && !copy.told) storage.setItem(damagedCopyKey(key), JSON.stringify({ ...copy, told: true }));
}

function isDamagedCopy(value: unknown): value is DamagedCopy {
  if (typeof value !== 'object' || value === null) return false;
  const copy = value as Record<string, unknown>;
  return typeof copy.raw === 'string' && Array.isArray(copy.fields) && typeof copy.told === 'boolean';
}
