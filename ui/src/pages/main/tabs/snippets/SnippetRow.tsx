import { ArrowRight } from 'lucide-react';
import { useTranslation } from '../../../../i18n';
import type { Snippet } from '../../../../stores/snippets';
import { Toggle } from '../controls/Toggle';
import { RowActions } from '../lists/RowActions';
import { UnsavedBadge } from '../lists/UnsavedBadge';

/** The expansion on one line: every run of white space as one space. */
export function oneLine(text: string): string {
  return text.replace(/\s+/g, ' ').trim();
}

interface Props {
  snippet: Snippet;
  /** True when snippets.json does not hold the snippet as shown yet. */
  unsaved?: boolean;
  onToggle(enabled: boolean): void;
  onEdit(): void;
  onRemove(): void;
}

/** One snippet: trigger → expansion, the expansion whole in its tooltip. */
export function SnippetRow({ snippet, unsaved = false, onToggle, onEdit, onRemove }: Props) {
  const t = useTranslation();
  const state = t(snippet.enabled ? 'snippets.enabled' : 'snippets.disabled');
  const shown = oneLine(snippet.expansion);
  return (
    <div className="bv-list-row" data-enabled={snippet.enabled} data-testid="snippet-row">
      <Toggle checked={snippet.enabled} onChange={onToggle} label={state} testId="row-enabled" />
      <div className="bv-list-row-main">
        <span className="bv-list-from" dir="auto" data-testid="row-from">
          {snippet.trigger}
        </span>
        <ArrowRight className="bv-list-arrow" size={13} aria-hidden />
        <span
          className="bv-list-to"
          dir="auto"
          title={snippet.expansion}
          data-empty={shown === '' ? '' : undefined}
          data-testid="row-to"
        >
          {shown === '' ? '·' : shown}
        </span>
        {unsaved && <UnsavedBadge />}
      </div>
      <RowActions editLabel={t('snippets.edit')} removeLabel={t('snippets.remove')} onEdit={onEdit} onRemove={onRemove} />
    </div>
  );
}
