// Hotkey combinations as text: the held modifiers in a fixed order, then at
// most one key, joined by "+".
import { keyToken, type KeyFacts } from './keyToken';

export interface Modifiers {
  ctrl: boolean;
  shift: boolean;
  alt: boolean;
  meta: boolean;
}

export const NO_MODIFIERS: Readonly<Modifiers> = Object.freeze({ ctrl: false, shift: false, alt: false, meta: false });

/** A key event's modifier flags, as KeyboardEvent has them. */
export interface ModifierFlags {
  ctrlKey: boolean;
  shiftKey: boolean;
  altKey: boolean;
  metaKey: boolean;
}

export function modifiersOf(event: ModifierFlags): Modifiers {
  return { ctrl: event.ctrlKey, shift: event.shiftKey, alt: event.altKey, meta: event.metaKey };
}

export function joinCombo(modifiers: Modifiers, key: string | null): string {
  const parts: string[] = [];
  if (modifiers.ctrl) parts.push('Ctrl');
  if (modifiers.shift) parts.push('Shift');
  if (modifiers.alt) parts.push('Alt');
  if (modifiers.meta) parts.push('Meta');
  if (key) parts.push(key);
  return parts.join('+');
}

export interface ParsedCombo extends Modifiers {
  key: string | null;
}

/**
 * The parts between plus signs, empty ones dropped. The keypad plus key is
 * written "Num+", whose own plus sign would otherwise split it into "Num"
 * and nothing: a "Num" part followed by an empty one is that key.
 */
export function comboParts(combo: string): string[] {
  const raw = combo.split('+');
  const parts: string[] = [];
  for (let i = 0; i < raw.length; i++) {
    if (raw[i] === 'Num' && raw[i + 1] === '') {
      parts.push('Num+');
      i++;
    } else if (raw[i] !== '') {
      parts.push(raw[i]);
    }
  }
  return parts;
}

export function parseCombo(combo: string): ParsedCombo {
  const parsed: ParsedCombo = { ...NO_MODIFIERS, key: null };
  for (const part of comboParts(combo)) {
    if (part === 'Ctrl') parsed.ctrl = true;
    else if (part === 'Shift') parsed.shift = true;
    else if (part === 'Alt') parsed.alt = true;
    else if (part === 'Meta') parsed.meta = true;
    else parsed.key = part;
  }
  return parsed;
}

/** The combination's parts as the key caps show them, "Meta" written "Win". */
export function comboCaps(combo: string): string[] {
  return comboParts(combo).map((part) => (part === 'Meta' ? 'Win' : part));
}

export type KeyEventFacts = KeyFacts & ModifierFlags;

/**
 * One capture of a new combination. A key with a name commits at once, with
 * the modifiers held; a release after modifiers alone commits those
 * modifiers as they were at the last modifier press (so Ctrl, Shift, then
 * letting Shift go gives "Ctrl+Shift"). Commits once.
 */
export class ComboCapture {
  private committed = false;
  private modifierPressed = false;
  private remembered: Modifiers = NO_MODIFIERS;

  /** The combination to commit, or null. */
  keyDown(event: KeyEventFacts): string | null {
    if (this.committed) return null;
    const token = keyToken(event);
    if (token) return this.commit(joinCombo(modifiersOf(event), token));
    if (isModifierEvent(event)) {
      this.modifierPressed = true;
      this.remembered = modifiersOf(event);
    }
    return null;
  }

  keyUp(): string | null {
    if (this.committed || !this.modifierPressed) return null;
    const combo = joinCombo(this.remembered, null);
    return combo ? this.commit(combo) : null;
  }

  private commit(combo: string): string {
    this.committed = true;
    return combo;
  }
}

function isModifierEvent(event: KeyFacts): boolean {
  return ['Control', 'Shift', 'Alt', 'Meta', 'OS'].includes(event.key);
}

/** What the shortcut test sees held: the four modifiers and the main key. */
export interface HeldKeys extends Modifiers {
  key: string | null;
}

/** Exactly the combination: the same modifiers and the same main key (none for a modifier-only one). */
export function heldMatches(held: HeldKeys, combo: ParsedCombo): boolean {
  return (
    held.ctrl === combo.ctrl &&
    held.shift === combo.shift &&
    held.alt === combo.alt &&
    held.meta === combo.meta &&
    held.key === combo.key
  );
}

/** Whether the cap of one part of the combination is held. */
export function capHeld(part: string, held: HeldKeys): boolean {
  switch (part) {
    case 'Ctrl':
      return held.ctrl;
    case 'Shift':
      return held.shift;
    case 'Alt':
      return held.alt;
    case 'Meta':
      return held.meta;
    default:
      return held.key === part;
  }
}
