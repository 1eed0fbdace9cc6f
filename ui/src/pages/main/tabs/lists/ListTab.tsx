import { useState } from 'react';
import { Button, EmptyState, TabIntro, TabPage } from '../../../../components';
import { useTranslation } from '../../../../i18n';
import type { ItemPatch, NewItem } from '../../../../stores/lists/listConfig';
import { restoreItem } from '../../../../stores/lists/restoreItem';
import { useSelection } from '../../../../stores/useSelection';
import { AddAnotherCard } from './AddAnotherCard';
import { DataFileNotice } from './DataFileNotice';
import { ItemForm } from './ItemForm';
import { ItemRow } from './ItemRow';
import { ADDING, CLOSED, editing, formFor, type ListForm } from './listForm';
import type { ItemDraft, ListTabConfig, SwitchableItem } from './listTabConfig';
import { ShowMoreRows } from './ShowMoreRows';
import { TestBox } from './TestBox';
import { UndoBar } from './UndoBar';
import { useRowLimit } from './useRowLimit';
import { useUndoableRemoval } from './useUndoableRemoval';
import { useUnsavedIds } from './useUnsavedIds';
import styles from './lists.module.css';

/** A draft is an item's fields but its switch; the type system cannot see that for any item type. */
function withSwitch<T extends SwitchableItem>(draft: ItemDraft<T>, enabled: boolean): NewItem<T> {
  return { ...draft, enabled } as NewItem<T>;
}

/**
 * A tab of one user-edited list (the dictionary, the snippets): rows that
 * can be switched off, edited in place and removed with an undo, a form to
 * add one, and a box to try the list on a sample.
 */
export function ListTab<T extends SwitchableItem, F extends string>({ config }: { config: ListTabConfig<T, F> }) {
  const t = useTranslation();
  const { store, field, texts, testIds } = config;
  const items = useSelection(store, (state) => state[field]);
  const [requested, setForm] = useState<ListForm>(CLOSED);
  const form = formFor(requested, items.map((item) => item.id));
  const { removed, removeWithUndo, undo } = useUndoableRemoval(
    items,
    (id) => store.getState().remove(id),
    (item, index) => restoreItem(store, field, item, index),
  );
  const unsaved = useUnsavedIds(config.file, items);
  const rows = useRowLimit(items.length);
  const testPass = config.useTestPass(items);
  const close = () => setForm(CLOSED);

  const add = (draft: ItemDraft<T>) => {
    store.getState().add(withSwitch(draft, true));
    close();
  };
  const update = (item: T) => (draft: ItemDraft<T>) => {
    store.getState().update(item.id, withSwitch(draft, item.enabled));
    close();
  };
  const EmptyAddIcon = config.empty.addIcon;

  return (
    <TabPage title={t(texts.title)}>
      <TabIntro>{t(texts.description)}</TabIntro>
      <DataFileNotice file={config.file} />
      {items.length === 0 && form.kind !== 'adding' ? (
        <EmptyState
          icon={config.empty.icon}
          iconMirrors={config.empty.iconMirrors}
          title={t(texts.emptyTitle)}
          text={t(texts.emptyText)}
          extra={config.empty.Examples && <config.empty.Examples />}
          testId={testIds.empty}
          action={
            <Button variant="primary" data-testid="add-first" onClick={() => setForm(ADDING)}>
              {EmptyAddIcon && <EmptyAddIcon size={14} aria-hidden />}
              {t(texts.add)}
            </Button>
          }
        />
      ) : (
        <div className={styles.list} data-testid={testIds.list}>
          {items.slice(0, rows.shown).map((item) =>
            form.kind === 'editing' && form.id === item.id ? (
              <ItemForm
                key={item.id}
                config={config.form}
                initial={config.draftOf(item)}
                saveLabel={t(texts.update)}
                testId={testIds.form}
                onSave={update(item)}
                onCancel={close}
              />
            ) : (
              <ItemRow
                key={item.id}
                config={config}
                item={item}
                unsaved={unsaved.has(item.id)}
                onToggle={(enabled) => store.getState().update(item.id, { enabled } as ItemPatch<T>)}
                onEdit={() => setForm(editing(item.id))}
                onRemove={() => removeWithUndo(item.id)}
              />
            ),
          )}
          <ShowMoreRows hidden={rows.hidden} onClick={rows.showMore} />
          {form.kind === 'adding' && (
            <ItemForm
              config={config.form}
              initial={config.blank}
              saveLabel={t(texts.save)}
              testId={testIds.form}
              onSave={add}
              onCancel={close}
            />
          )}
          {form.kind === 'closed' && <AddAnotherCard label={t(texts.addAnother)} onClick={() => setForm(ADDING)} />}
        </div>
      )}
      {items.length > 0 && (
        <TestBox
          title={t(texts.test)}
          placeholder={t(texts.testPlaceholder)}
          resultLabel={t(texts.testResult)}
          apply={testPass}
        />
      )}
      {removed && <UndoBar message={t(texts.removed)} onUndo={undo} />}
    </TabPage>
  );
}
