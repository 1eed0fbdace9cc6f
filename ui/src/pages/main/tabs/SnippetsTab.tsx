import { useState } from 'react';
import { useTranslation } from '../../../i18n';
import { restoreItem } from '../../../stores/lists/restoreItem';
import { snippetsStore, useSnippets } from '../../../stores/snippets';
import { applySnippets } from '../../../textPasses';
import { AddAnotherCard } from './lists/AddAnotherCard';
import { ADDING, CLOSED, editing, formFor, type ListForm } from './lists/listForm';
import { DataFileNotice } from './lists/DataFileNotice';
import { ShowMoreRows } from './lists/ShowMoreRows';
import { TestBox } from './lists/TestBox';
import { UndoBar } from './lists/UndoBar';
import { useUndoableRemoval } from './lists/useUndoableRemoval';
import { useRowLimit } from './lists/useRowLimit';
import { useUnsavedIds } from './lists/useUnsavedIds';
import { BLANK_SNIPPET, SnippetForm, type SnippetDraft } from './snippets/SnippetForm';
import { SnippetRow } from './snippets/SnippetRow';
import { SnippetsEmpty } from './snippets/SnippetsEmpty';
import { TabTitle } from './TabTitle';
import './controls/controls.css';
import './lists/lists.css';

const snippetsList = () => snippetsStore.getState();

/** Spoken triggers and the saved text they expand into. */
export function SnippetsTab() {
  const t = useTranslation();
  const snippets = useSnippets((state) => state.snippets);
  const [requested, setForm] = useState<ListForm>(CLOSED);
  const form = formFor(requested, snippets.map((snippet) => snippet.id));
  const { removed, removeWithUndo, undo } = useUndoableRemoval(
    snippets,
    (id) => snippetsList().removeSnippet(id),
    (snippet, index) => restoreItem(snippetsStore, 'snippets', snippet, index),
  );
  const unsaved = useUnsavedIds('snippets', snippets);
  const rows = useRowLimit(snippets.length);
  const close = () => setForm(CLOSED);

  const add = (draft: SnippetDraft) => {
    snippetsList().addSnippet({ ...draft, enabled: true });
    close();
  };
  const update = (id: string) => (draft: SnippetDraft) => {
    snippetsList().updateSnippet(id, draft);
    close();
  };

  return (
    <>
      <TabTitle>{t('snippets.title')}</TabTitle>
      <p className="bv-tab-intro">{t('snippets.description')}</p>
      <DataFileNotice file="snippets" />
      {snippets.length === 0 && form.kind !== 'adding' ? (
        <SnippetsEmpty onAdd={() => setForm(ADDING)} />
      ) : (
        <div className="bv-list" data-testid="snippets-list">
          {snippets.slice(0, rows.shown).map((snippet) =>
            form.kind === 'editing' && form.id === snippet.id ? (
              <SnippetForm
                key={snippet.id}
                initial={{ trigger: snippet.trigger, expansion: snippet.expansion }}
                editing
                onSave={update(snippet.id)}
                onCancel={close}
              />
            ) : (
              <SnippetRow
                key={snippet.id}
                snippet={snippet}
                unsaved={unsaved.has(snippet.id)}
                onToggle={(enabled) => snippetsList().updateSnippet(snippet.id, { enabled })}
                onEdit={() => setForm(editing(snippet.id))}
                onRemove={() => removeWithUndo(snippet.id)}
              />
            ),
          )}
          <ShowMoreRows hidden={rows.hidden} onClick={rows.showMore} />
          {form.kind === 'adding' && (
            <SnippetForm initial={BLANK_SNIPPET} editing={false} onSave={add} onCancel={close} />
          )}
          {form.kind === 'closed' && <AddAnotherCard label={t('snippets.addAnother')} onClick={() => setForm(ADDING)} />}
        </div>
      )}
      {snippets.length > 0 && (
        <div className="bv-list-after">
          <TestBox
            title={t('snippets.test')}
            placeholder={t('snippets.testPlaceholder')}
            resultLabel={t('snippets.testResult')}
            apply={(sample) => applySnippets(sample, snippets)}
          />
        </div>
      )}
      {removed && <UndoBar message={t('snippets.removed')} onUndo={undo} />}
    </>
  );
}
