import { ArrowRight } from 'lucide-react';
import { RadioGroup } from 'radix-ui';
import { useEffect, useRef, useState, type KeyboardEvent } from 'react';
import { useTranslation, type MessageKey } from '../../../../i18n';
import type { NewDictionaryEntry } from '../../../../stores/dictionary';
import { hasNestedQuantifier, isValidPattern, type MatchMode } from '../../../../textPasses';
import { Toggle } from '../controls/Toggle';

export type EntryDraft = Omit<NewDictionaryEntry, 'enabled'>;

export const BLANK_ENTRY: EntryDraft = { from: '', to: '', matchMode: 'phrase', caseSensitive: false };

const MODES: readonly { mode: MatchMode; label: MessageKey }[] = [
  { mode: 'phrase', label: 'dictionary.mode.phrase' },
  { mode: 'anywhere', label: 'dictionary.mode.anywhere' },
  { mode: 'regex', label: 'dictionary.mode.regex' },
];

interface Props {
  initial: EntryDraft;
  /** Editing an entry ("Update") rather than adding one ("Save"). */
  editing: boolean;
  /** Gets `from` trimmed and `to` as typed. */
  onSave(draft: EntryDraft): void;
  onCancel(): void;
}

/**
 * Adds or edits a dictionary entry. Enter in either field saves, Escape
 * cancels. A regex that does not compile may still be saved (dictation then
 * skips it), but the form says so while it is being typed.
 */
export function EntryForm({ initial, editing, onSave, onCancel }: Props) {
  const t = useTranslation();
  const [draft, setDraft] = useState(initial);
  const [fromMissing, setFromMissing] = useState(false);
  const heard = useRef<HTMLInputElement>(null);
  useEffect(() => heard.current?.focus(), []);

  const change = (patch: Partial<EntryDraft>) => setDraft((current) => ({ ...current, ...patch }));
  const invalidPattern =
    draft.matchMode === 'regex' && draft.from.trim() !== '' && !isValidPattern(draft.from.trim(), draft.caseSensitive);
  // Saved all the same; dictation skips it if it ever runs too long.
  const slowPattern = draft.matchMode === 'regex' && !invalidPattern && hasNestedQuantifier(draft.from.trim());

  const save = () => {
    const from = draft.from.trim();
    if (from === '') {
      setFromMissing(true);
      heard.current?.focus();
      return;
    }
    onSave({ ...draft, from });
  };

  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === 'Escape') {
      event.preventDefault();
      onCancel();
    } else if (event.key === 'Enter' && event.target instanceof HTMLInputElement) {
      event.preventDefault();
      save();
    }
  };

  return (
    <div className="bv-list-form" onKeyDown={onKeyDown} data-testid="dictionary-form">
      <div className="bv-form-pair">
        <label className="bv-field">
          <span className="bv-field-label">{t('dictionary.from')}</span>
          <input
            ref={heard}
            className="bv-input"
            dir="auto"
            value={draft.from}
            placeholder={t('dictionary.fromPlaceholder')}
            aria-invalid={fromMissing || invalidPattern}
            data-testid="form-from"
            onChange={(event) => {
              change({ from: event.target.value });
              setFromMissing(false);
            }}
          />
          {fromMissing && <span className="bv-field-error">{t('dictionary.fromRequired')}</span>}
          {invalidPattern && (
            <span className="bv-field-error" data-testid="form-invalid-pattern">
              {t('dictionary.invalidPattern')}
            </span>
          )}
          {slowPattern && (
            <span className="bv-field-warning" data-testid="form-slow-pattern">
              {t('dictionary.nestedQuantifier')}
            </span>
          )}
        </label>
        <ArrowRight className="bv-list-arrow" size={14} aria-hidden />
        <label className="bv-field">
          <span className="bv-field-label">{t('dictionary.to')}</span>
          <input
            className="bv-input"
            dir="auto"
            value={draft.to}
            placeholder={t('dictionary.toPlaceholder')}
            data-testid="form-to"
            onChange={(event) => change({ to: event.target.value })}
          />
        </label>
      </div>
      <div className="bv-form-options">
        <RadioGroup.Root
          className="bv-segmented"
          orientation="horizontal"
          value={draft.matchMode}
          onValueChange={(mode) => change({ matchMode: mode as MatchMode })}
          aria-label={t('dictionary.mode')}
        >
          {MODES.map(({ mode, label }) => (
            <RadioGroup.Item key={mode} value={mode} className="bv-segment" data-testid={`form-mode-${mode}`}>
              {t(label)}
            </RadioGroup.Item>
          ))}
        </RadioGroup.Root>
        <label className="bv-form-switch">
          <Toggle
            checked={draft.caseSensitive}
            onChange={(caseSensitive) => change({ caseSensitive })}
            label={t('dictionary.caseSensitive')}
            testId="form-case"
          />
          {t('dictionary.caseSensitive')}
        </label>
      </div>
      <div className="bv-form-buttons">
        <button type="button" className="bv-button" data-testid="form-cancel" onClick={onCancel}>
          {t('common.cancel')}
        </button>
        <button type="button" className="bv-button bv-button-primary" data-testid="form-save" onClick={save}>
          {t(editing ? 'dictionary.update' : 'dictionary.save')}
        </button>
      </div>
    </div>
  );
}
