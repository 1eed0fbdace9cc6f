import { BookA, Plus } from 'lucide-react';
import { RadioGroup } from 'radix-ui';
import { Badge, FieldNote, Switch } from '../../../../components';
import { useTranslation, type MessageKey } from '../../../../i18n';
import { dictionaryStore, type DictionaryEntry } from '../../../../stores/dictionary';
import { isSlow, useSlowPatterns } from '../../../../stores/slowPatterns';
import { applyDictionary, hasNestedQuantifier, isValidPattern, type MatchMode } from '../../../../textPasses';
import type { ItemDraft, ListTabConfig } from '../lists/listTabConfig';
import styles from '../lists/lists.module.css';

type EntryDraft = ItemDraft<DictionaryEntry>;

const MODES: readonly { mode: MatchMode; label: MessageKey }[] = [
  { mode: 'phrase', label: 'dictionary.mode.phrase' },
  { mode: 'anywhere', label: 'dictionary.mode.anywhere' },
  { mode: 'regex', label: 'dictionary.mode.regex' },
];

/** A regex that does not compile may still be saved (dictation then skips it); the form says so while it is typed. */
function invalidPattern({ from, matchMode, caseSensitive }: EntryDraft): boolean {
  return matchMode === 'regex' && from.trim() !== '' && !isValidPattern(from.trim(), caseSensitive);
}

function PatternNotes({ draft }: { draft: EntryDraft }) {
  const t = useTranslation();
  const invalid = invalidPattern(draft);
  // Saved all the same; dictation skips it if it ever runs too long.
  const slow = draft.matchMode === 'regex' && !invalid && hasNestedQuantifier(draft.from.trim());
  return (
    <>
      {invalid && (
        <FieldNote tone="error" testId="form-invalid-pattern">
          {t('dictionary.invalidPattern')}
        </FieldNote>
      )}
      {slow && (
        <FieldNote tone="warning" testId="form-slow-pattern">
          {t('dictionary.nestedQuantifier')}
        </FieldNote>
      )}
    </>
  );
}

function EntryOptions({ draft, change }: { draft: EntryDraft; change(patch: Partial<EntryDraft>): void }) {
  const t = useTranslation();
  return (
    <>
      <RadioGroup.Root
        className={styles.segmented}
        orientation="horizontal"
        value={draft.matchMode}
        onValueChange={(mode) => change({ matchMode: mode as MatchMode })}
        aria-label={t('dictionary.mode')}
      >
        {MODES.map(({ mode, label }) => (
          <RadioGroup.Item key={mode} value={mode} className={styles.segment} data-testid={`form-mode-${mode}`}>
            {t(label)}
          </RadioGroup.Item>
        ))}
      </RadioGroup.Root>
      <label className={styles.formSwitch}>
        <Switch
          checked={draft.caseSensitive}
          onChange={(caseSensitive) => change({ caseSensitive })}
          label={t('dictionary.caseSensitive')}
          testId="form-case"
        />
        {t('dictionary.caseSensitive')}
      </label>
    </>
  );
}

function EntryBadges({ item }: { item: DictionaryEntry }) {
  const t = useTranslation();
  const slow = useSlowPatterns((state) => isSlow(state.slow, item));
  return (
    <>
      {item.matchMode !== 'phrase' && (
        <Badge testId="row-mode">
          {t(item.matchMode === 'regex' ? 'dictionary.mode.regex' : 'dictionary.mode.anywhere')}
        </Badge>
      )}
      {item.caseSensitive && (
        <Badge title={t('dictionary.caseSensitive')} testId="row-case">
          Aa
        </Badge>
      )}
      {slow && (
        <Badge tone="warning" title={t('dictionary.slowPattern.desc')} testId="row-slow">
          {t('dictionary.slowPattern')}
        </Badge>
      )}
    </>
  );
}

/** The test box leaves out what dictation leaves out: patterns that ran too long. */
function useDictionaryPass(entries: readonly DictionaryEntry[]) {
  const slow = useSlowPatterns((state) => state.slow);
  return (sample: string) => applyDictionary(sample, entries.filter((entry) => !isSlow(slow, entry)));
}

/** Corrections: heard → replacement, by whole word, anywhere or by pattern. */
export const DICTIONARY_TAB: ListTabConfig<DictionaryEntry, 'entries'> = {
  file: 'dictionary',
  store: dictionaryStore,
  field: 'entries',
  texts: {
    title: 'dictionary.title',
    description: 'dictionary.description',
    emptyTitle: 'dictionary.empty',
    emptyText: 'dictionary.emptyDesc',
    add: 'dictionary.add',
    addAnother: 'dictionary.addAnother',
    save: 'dictionary.save',
    update: 'dictionary.update',
    edit: 'dictionary.edit',
    remove: 'dictionary.remove',
    removed: 'dictionary.removed',
    enabled: 'dictionary.enabled',
    disabled: 'dictionary.disabled',
    test: 'dictionary.test',
    testPlaceholder: 'dictionary.testPlaceholder',
    testResult: 'dictionary.testResult',
  },
  testIds: { list: 'dictionary-list', row: 'dictionary-row', form: 'dictionary-form', empty: 'dictionary-empty' },
  empty: { icon: BookA, addIcon: Plus },
  form: {
    fields: [
      {
        name: 'from',
        label: 'dictionary.from',
        placeholder: 'dictionary.fromPlaceholder',
        testId: 'form-from',
        required: true,
        trim: true,
      },
      { name: 'to', label: 'dictionary.to', placeholder: 'dictionary.toPlaceholder', testId: 'form-to' },
    ],
    pairArrow: true,
    enterSaves: true,
    requiredMessage: 'dictionary.fromRequired',
    FirstFieldNotes: PatternNotes,
    Options: EntryOptions,
    invalid: invalidPattern,
  },
  blank: { from: '', to: '', matchMode: 'phrase', caseSensitive: false },
  draftOf: ({ from, to, matchMode, caseSensitive }) => ({ from, to, matchMode, caseSensitive }),
  row: {
    from: (entry) => entry.from,
    to: (entry) => ({ text: entry.to }),
    Badges: EntryBadges,
  },
  useTestPass: useDictionaryPass,
};
