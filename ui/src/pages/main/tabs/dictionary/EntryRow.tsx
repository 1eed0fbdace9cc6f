import { ArrowRight } from 'lucide-react';
import { useTranslation } from '../../../../i18n';
import type { DictionaryEntry } from '../../../../stores/dictionary';
import { Toggle } from '../controls/Toggle';
import { RowActions } from '../lists/RowActions';
import { UnsavedBadge } from '../lists/UnsavedBadge';

interface Props {
  entry: DictionaryEntry;
  /** True when dictionary.json does not hold the entry as shown yet. */
  unsaved?: boolean;
  /** True when dictation leaves the entry out: its pattern ran too long. */
  slow?: boolean;
  onToggle(enabled: boolean): void;
  onEdit(): void;
  onRemove(): void;
}

/** One correction: heard → replacement, with its mode and case as badges. */
export function EntryRow({ entry, unsaved = false, slow = false, onToggle, onEdit, onRemove }: Props) {
  const t = useTranslation();
  const state = t(entry.enabled ? 'dictionary.enabled' : 'dictionary.disabled');
  return (
    <div className="bv-list-row" data-enabled={entry.enabled} data-testid="dictionary-row">
      <Toggle checked={entry.enabled} onChange={onToggle} label={state} testId="row-enabled" />
      <div className="bv-list-row-main">
        <span className="bv-list-from" dir="auto" data-testid="row-from">
          {entry.from}
        </span>
        <ArrowRight className="bv-list-arrow" size={13} aria-hidden />
        {entry.to === '' ? (
          <span className="bv-list-to" data-empty data-testid="row-to">
            ·
          </span>
        ) : (
          <span className="bv-list-to" dir="auto" data-testid="row-to">
            {entry.to}
          </span>
        )}
        {entry.matchMode !== 'phrase' && (
          <span className="bv-badge" data-testid="row-mode">
            {t(entry.matchMode === 'regex' ? 'dictionary.mode.regex' : 'dictionary.mode.anywhere')}
          </span>
        )}
        {entry.caseSensitive && (
          <span className="bv-badge" title={t('dictionary.caseSensitive')} data-testid="row-case">
            Aa
          </span>
        )}
        {slow && (
          <span className="bv-badge" data-slow title={t('dictionary.slowPattern.desc')} data-testid="row-slow">
            {t('dictionary.slowPattern')}
          </span>
        )}
        {unsaved && <UnsavedBadge />}
      </div>
      <RowActions
        editLabel={t('dictionary.edit')}
        removeLabel={t('dictionary.remove')}
        onEdit={onEdit}
        onRemove={onRemove}
      />
    </div>
  );
}
