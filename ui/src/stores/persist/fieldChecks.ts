// Checks for the fields of a record read back from storage. Storage holds
// whatever was last written there, by this version, an older one or a hand
// in the web inspector, so every field is checked against its type and its
// allowed values before any screen sees it. A field that fails goes back to
// its default; the others stay as stored.

/** True when a stored value may stand for the field. */
export type FieldCheck = (value: unknown) => boolean;

/** One check per field of a record. */
export type RecordChecks<R> = { readonly [F in keyof R]: FieldCheck };

export const isBoolean: FieldCheck = (value) => typeof value === 'boolean';
export const isText: FieldCheck = (value) => typeof value === 'string';
export const isTextOrNull: FieldCheck = (value) => value === null || typeof value === 'string';
export const isFiniteNumber: FieldCheck = (value) => typeof value === 'number' && Number.isFinite(value);
export const isFiniteOrNull: FieldCheck = (value) => value === null || isFiniteNumber(value);

export function oneOf(allowed: readonly unknown[]): FieldCheck {
  return (value) => allowed.includes(value);
}

export function numberBetween(min: number, max: number): FieldCheck {
  return (value) => isFiniteNumber(value) && (value as number) >= min && (value as number) <= max;
}

export function isPlainRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** An object whose members each pass their check. */
export function recordOf(members: Readonly<Record<string, FieldCheck>>): FieldCheck {
  return (value) => isPlainRecord(value) && Object.entries(members).every(([name, check]) => check(value[name]));
}

export interface CheckedRecord<R> {
  record: R;
  /** The fields that failed and were set back to their defaults, in field order. */
  repaired: (keyof R & string)[];
}

/**
 * `stored` with every field that fails its check replaced by its default.
 * Members that are not fields of the record are kept as they are: a newer
 * version may have written them.
 */
export function checkRecord<R extends object>(
  read: R,
  checks: RecordChecks<R>,
  defaults: Readonly<R>,
): CheckedRecord<R> {
  const stored = read as Record<string, unknown>;
  const record: Record<string, unknown> = { ...stored };
  const repaired: (keyof R & string)[] = [];
  for (const field of Object.keys(checks) as (keyof R & string)[]) {
    if (checks[field](stored[field])) continue;
    record[field] = structuredClone(defaults[field]);
    repaired.push(field);
  }
  return { record: record as R, repaired };
}
