import { useEffect, useRef, useState, type KeyboardEvent } from 'react';
import { useTranslation } from '../../../../i18n';
import { EXPANSION_MAX, TRIGGER_MAX } from '../../../../stores/snippets';

export interface SnippetDraft {
  trigger: string;
  expansion: string;
}

export const BLANK_SNIPPET: SnippetDraft = { trigger: '', expansion: '' };

interface Props {
  initial: SnippetDraft;
  /** Editing a snippet ("Update snippet") rather than adding one ("Save snippet"). */
  editing: boolean;
  /** Gets the trigger trimmed and the expansion as typed. */
  onSave(draft: SnippetDraft): void;
  onCancel(): void;
}

/**
 * Adds or edits a snippet. Escape cancels; Enter is a line break in the
 * expansion and does nothing in the trigger, since saving needs both fields.
 */
export function SnippetForm({ initial, editing, onSave, onCancel }: Props) {
  const t = useTranslation();
  const [draft, setDraft] = useState(initial);
  const trigger = useRef<HTMLInputElement>(null);
  useEffect(() => trigger.current?.focus(), []);

  const complete = draft.trigger.trim() !== '' && draft.expansion.trim() !== '';
  const save = () => {
    if (complete) onSave({ trigger: draft.trigger.trim(), expansion: draft.expansion });
  };
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === 'Escape') {
      event.preventDefault();
      onCancel();
    } else if (event.key === 'Enter' && event.target instanceof HTMLInputElement) {
      event.preventDefault();
    }
  };

  return (
    <div className="bv-list-form" onKeyDown={onKeyDown} data-testid="snippet-form">
      <label className="bv-field">
        <span className="bv-field-label">{t('snippets.trigger')}</span>
        <input
          ref={trigger}
          className="bv-input"
          dir="auto"
          maxLength={TRIGGER_MAX}
          value={draft.trigger}
          placeholder={t('snippets.triggerPlaceholder')}
          data-testid="form-trigger"
          onChange={(event) => setDraft({ ...draft, trigger: event.target.value })}
        />
      </label>
      <label className="bv-field">
        <span className="bv-field-label">{t('snippets.expansion')}</span>
        <textarea
          className="bv-input bv-snippet-expansion"
          dir="auto"
          rows={4}
          maxLength={EXPANSION_MAX}
          value={draft.expansion}
          placeholder={t('snippets.expansionPlaceholder')}
          data-testid="form-expansion"
          onChange={(event) => setDraft({ ...draft, expansion: event.target.value })}
        />
        <span
          className="bv-field-note bv-counter"
          data-full={draft.expansion.length >= EXPANSION_MAX ? '' : undefined}
          data-testid="form-counter"
        >
          {`${draft.expansion.length}/${EXPANSION_MAX}`}
        </span>
      </label>
      <div className="bv-form-buttons">
        <button type="button" className="bv-button" data-testid="form-cancel" onClick={onCancel}>
          {t('common.cancel')}
        </button>
        <button
          type="button"
          className="bv-button bv-button-primary"
          disabled={!complete}
          data-testid="form-save"
          onClick={save}
        >
          {t(editing ? 'snippets.update' : 'snippets.save')}
        </button>
      </div>
    </div>
  );
}
