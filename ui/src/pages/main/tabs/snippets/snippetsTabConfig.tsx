import { ArrowRight, TextQuote } from 'lucide-react';
import { MIRROR_IN_RTL } from '../../../../components';
import { useTranslation, type MessageKey } from '../../../../i18n';
import { EXPANSION_MAX, TRIGGER_MAX, snippetsStore, type Snippet } from '../../../../stores/snippets';
import { applySnippets } from '../../../../textPasses';
import type { ListTabConfig } from '../lists/listTabConfig';
import styles from '../lists/lists.module.css';

/** The expansion on one line: every run of white space as one space. */
export function oneLine(text: string): string {
  return text.replace(/\s+/g, ' ').trim();
}

/** Illustrations only: what a snippet looks like, not stored anywhere. */
const EXAMPLES: readonly [MessageKey, MessageKey][] = [
  ['snippets.example.emailTrigger', 'snippets.example.emailExpansion'],
  ['snippets.example.signoffTrigger', 'snippets.example.signoffExpansion'],
  ['snippets.example.reviewTrigger', 'snippets.example.reviewExpansion'],
];

function SnippetExamples() {
  const t = useTranslation();
  return (
    <ul className={styles.listExamples}>
      {EXAMPLES.map(([trigger, expansion]) => (
        <li key={trigger}>
          <span className={styles.listFrom}>{t(trigger)}</span>
          <ArrowRight className={`${styles.listArrow} ${MIRROR_IN_RTL}`} size={13} aria-hidden />
          <span className={styles.listTo}>{t(expansion)}</span>
        </li>
      ))}
    </ul>
  );
}

function useSnippetsPass(snippets: readonly Snippet[]) {
  return (sample: string) => applySnippets(sample, snippets);
}

/** Spoken triggers and the saved text they expand into. */
export const SNIPPETS_TAB: ListTabConfig<Snippet, 'snippets'> = {
  file: 'snippets',
  store: snippetsStore,
  field: 'snippets',
  texts: {
    title: 'snippets.title',
    description: 'snippets.description',
    emptyTitle: 'snippets.empty',
    emptyText: 'snippets.emptyDesc',
    add: 'snippets.add',
    addAnother: 'snippets.addAnother',
    save: 'snippets.save',
    update: 'snippets.update',
    edit: 'snippets.edit',
    remove: 'snippets.remove',
    removed: 'snippets.removed',
    enabled: 'snippets.enabled',
    disabled: 'snippets.disabled',
    test: 'snippets.test',
    testPlaceholder: 'snippets.testPlaceholder',
    testResult: 'snippets.testResult',
  },
  testIds: { list: 'snippets-list', row: 'snippet-row', form: 'snippet-form', empty: 'snippets-empty' },
  empty: { icon: TextQuote, iconMirrors: true, Examples: SnippetExamples },
  form: {
    fields: [
      {
        name: 'trigger',
        label: 'snippets.trigger',
        placeholder: 'snippets.triggerPlaceholder',
        testId: 'form-trigger',
        maxLength: TRIGGER_MAX,
        required: true,
        trim: true,
      },
      {
        name: 'expansion',
        label: 'snippets.expansion',
        placeholder: 'snippets.expansionPlaceholder',
        testId: 'form-expansion',
        maxLength: EXPANSION_MAX,
        multiline: true,
        // Stored as typed: its spaces and line breaks are the text.
        required: true,
      },
    ],
    pairArrow: false,
    enterSaves: false,
  },
  blank: { trigger: '', expansion: '' },
  draftOf: ({ trigger, expansion }) => ({ trigger, expansion }),
  row: {
    from: (snippet) => snippet.trigger,
    to: (snippet) => ({ text: oneLine(snippet.expansion), title: snippet.expansion }),
  },
  useTestPass: useSnippetsPass,
};
