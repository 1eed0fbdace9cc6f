import type { LucideIcon } from 'lucide-react';
import type { ComponentType } from 'react';
import type { MessageKey } from '../../../../i18n';
import type { ListItem, NewItem } from '../../../../stores/lists/listConfig';
import type { ListState } from '../../../../stores/lists/listStore';
import type { PersistedStore } from '../../../../stores/persist/persistedStore';

/** An item a list tab shows: one the user can switch off without removing it. */
export type SwitchableItem = ListItem & { enabled: boolean };

/** What a list's form edits: an item's own fields but its switch. */
export type ItemDraft<T extends SwitchableItem> = Omit<NewItem<T>, 'enabled'>;

/** The names of a draft's text members. */
export type TextMember<D> = { [K in keyof D]: D[K] extends string ? K : never }[keyof D] & string;

/** One text field of a list's form. */
export interface TextField<D> {
  name: TextMember<D>;
  label: MessageKey;
  placeholder: MessageKey;
  testId: string;
  /** At most this many characters; a multi-line field shows its count against it. */
  maxLength?: number;
  /** Several lines the user can make taller; Enter is a line break there. */
  multiline?: boolean;
  /** Saving needs it non-blank. */
  required?: boolean;
  /** Stored without white space at its ends; otherwise as typed. */
  trim?: boolean;
}

/** What a list's form needs beyond its text fields. */
export interface ListFormConfig<D> {
  fields: readonly TextField<D>[];
  /** The first field becomes the second ("heard → replace with"): an arrow between them. */
  pairArrow: boolean;
  /** Enter in a one-line field saves; otherwise it does nothing. */
  enterSaves: boolean;
  /**
   * Said under a required field left blank when saving is tried; without it
   * the save button waits, disabled, until every required field is filled.
   */
  requiredMessage?: MessageKey;
  /** Notes under the first field about what was typed so far. */
  FirstFieldNotes?: ComponentType<{ draft: D }>;
  /** Choices beside the text fields (a dictionary entry's mode and case). */
  Options?: ComponentType<{ draft: D; change(patch: Partial<D>): void }>;
  /** True when the draft may not be saved as it is, beyond blank required fields. */
  invalid?(draft: D): boolean;
}

/** The texts of a list tab; each list has its own wording. */
export interface ListTexts {
  title: MessageKey;
  description: MessageKey;
  emptyTitle: MessageKey;
  emptyText: MessageKey;
  add: MessageKey;
  addAnother: MessageKey;
  save: MessageKey;
  update: MessageKey;
  edit: MessageKey;
  remove: MessageKey;
  removed: MessageKey;
  enabled: MessageKey;
  disabled: MessageKey;
  test: MessageKey;
  testPlaceholder: MessageKey;
  testResult: MessageKey;
}

/** Everything that makes one list tab differ from another. */
export interface ListTabConfig<T extends SwitchableItem, F extends string> {
  file: 'dictionary' | 'snippets';
  store: PersistedStore<ListState<T, F>>;
  field: F;
  texts: ListTexts;
  /** Test ids of the list, its rows, its form and its empty state. */
  testIds: { list: string; row: string; form: string; empty: string };
  empty: {
    icon: LucideIcon;
    iconMirrors?: boolean;
    /** The add button's icon, when its text does not already say "+". */
    addIcon?: LucideIcon;
    /** Shown under the text: what the list's items look like. */
    Examples?: ComponentType;
  };
  form: ListFormConfig<ItemDraft<T>>;
  blank: ItemDraft<T>;
  draftOf(item: T): ItemDraft<T>;
  row: {
    /** What the row shows after the arrow, and its tooltip when it is cut short. */
    to(item: T): { text: string; title?: string };
    from(item: T): string;
    /** Marks after the texts (mode, case, a pattern left out). */
    Badges?: ComponentType<{ item: T }>;
  };
  /** The list's pass over a sample, for the test box; a hook, as it may follow other stores. */
  useTestPass(items: readonly T[]): (sample: string) => string;
}
