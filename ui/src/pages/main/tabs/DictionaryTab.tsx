import { useState } from 'react';
import { useTranslation } from '../../../i18n';
import { dictionaryStore, useDictionary, type DictionaryEntry } from '../../../stores/dictionary';
import { restoreItem } from '../../../stores/lists/restoreItem';
import { isSlow, useSlowPatterns } from '../../../stores/slowPatterns';
import { applyDictionary } from '../../../textPasses';
import { DictionaryEmpty } from './dictionary/DictionaryEmpty';
import { BLANK_ENTRY, EntryForm, type EntryDraft } from './dictionary/EntryForm';
import { EntryRow } from './dictionary/EntryRow';
import { AddAnotherCard } from './lists/AddAnotherCard';
import { ADDING, CLOSED, editing, formFor, type ListForm } from './lists/listForm';
import { DataFileNotice } from './lists/DataFileNotice';
import { ShowMoreRows } from './lists/ShowMoreRows';
import { TestBox } from './lists/TestBox';
import { UndoBar } from './lists/UndoBar';
import { useUndoableRemoval } from './lists/useUndoableRemoval';
import { useRowLimit } from './lists/useRowLimit';
import { useUnsavedIds } from './lists/useUnsavedIds';
import { TabTitle } from './TabTitle';
import './controls/controls.css';
import './lists/lists.css';

const dictionary = () => dictionaryStore.getState();

function draftOf({ from, to, matchMode, caseSensitive }: DictionaryEntry): EntryDraft {
  return { from, to, matchMode, caseSensitive };
}

/** The user's corrections, applied to every transcript. */
export function DictionaryTab() {
  const t = useTranslation();
  const entries = useDictionary((state) => state.entries);
  const [requested, setForm] = useState<ListForm>(CLOSED);
  const form = formFor(requested, entries.map((entry) => entry.id));
  const { removed, removeWithUndo, undo } = useUndoableRemoval(
    entries,
    (id) => dictionary().removeEntry(id),
    (entry, index) => restoreItem(dictionaryStore, 'entries', entry, index),
  );
  const unsaved = useUnsavedIds('dictionary', entries);
  const rows = useRowLimit(entries.length);
  const slow = useSlowPatterns((state) => state.slow);
  const close = () => setForm(CLOSED);

  const add = (draft: EntryDraft) => {
    dictionary().addEntry({ ...draft, enabled: true });
    close();
  };
  const update = (id: string) => (draft: EntryDraft) => {
    dictionary().updateEntry(id, draft);
    close();
  };

  return (
    <>
      <TabTitle>{t('dictionary.title')}</TabTitle>
      <p className="bv-tab-intro">{t('dictionary.description')}</p>
      <DataFileNotice file="dictionary" />
      {entries.length === 0 && form.kind !== 'adding' ? (
        <DictionaryEmpty onAdd={() => setForm(ADDING)} />
      ) : (
        <div className="bv-list" data-testid="dictionary-list">
          {entries.slice(0, rows.shown).map((entry) =>
            form.kind === 'editing' && form.id === entry.id ? (
              <EntryForm key={entry.id} initial={draftOf(entry)} editing onSave={update(entry.id)} onCancel={close} />
            ) : (
              <EntryRow
                key={entry.id}
                entry={entry}
                unsaved={unsaved.has(entry.id)}
                slow={isSlow(slow, entry)}
                onToggle={(enabled) => dictionary().updateEntry(entry.id, { enabled })}
                onEdit={() => setForm(editing(entry.id))}
                onRemove={() => removeWithUndo(entry.id)}
              />
            ),
          )}
          <ShowMoreRows hidden={rows.hidden} onClick={rows.showMore} />
          {form.kind === 'adding' && <EntryForm initial={BLANK_ENTRY} editing={false} onSave={add} onCancel={close} />}
          {form.kind === 'closed' && <AddAnotherCard label={t('dictionary.addAnother')} onClick={() => setForm(ADDING)} />}
        </div>
      )}
      {entries.length > 0 && (
        <div className="bv-list-after">
          <TestBox
            title={t('dictionary.test')}
            placeholder={t('dictionary.testPlaceholder')}
            resultLabel={t('dictionary.testResult')}
            apply={(sample) => applyDictionary(sample, entries.filter((entry) => !isSlow(slow, entry)))}
          />
        </div>
      )}
      {removed && <UndoBar message={t('dictionary.removed')} onUndo={undo} />}
    </>
  );
}
