import { ArrowRight, TextQuote } from 'lucide-react';
import { useTranslation, type MessageKey } from '../../../../i18n';

/** Illustrations only: what a snippet looks like, not stored anywhere. */
const EXAMPLES: readonly [MessageKey, MessageKey][] = [
  ['snippets.example.emailTrigger', 'snippets.example.emailExpansion'],
  ['snippets.example.signoffTrigger', 'snippets.example.signoffExpansion'],
  ['snippets.example.reviewTrigger', 'snippets.example.reviewExpansion'],
];

/** What the tab shows before the first snippet. */
export function SnippetsEmpty({ onAdd }: { onAdd(): void }) {
  const t = useTranslation();
  return (
    <div className="bv-list-empty" data-testid="snippets-empty">
      <TextQuote className="bv-list-empty-icon bv-mirror-in-rtl" size={22} aria-hidden />
      <p className="bv-list-empty-title">{t('snippets.empty')}</p>
      <p className="bv-list-empty-text">{t('snippets.emptyDesc')}</p>
      <ul className="bv-list-examples">
        {EXAMPLES.map(([trigger, expansion]) => (
          <li key={trigger}>
            <span className="bv-list-from">{t(trigger)}</span>
            <ArrowRight className="bv-list-arrow" size={13} aria-hidden />
            <span className="bv-list-to">{t(expansion)}</span>
          </li>
        ))}
      </ul>
      <button type="button" className="bv-button bv-button-primary" data-testid="add-first" onClick={onAdd}>
        {t('snippets.add')}
      </button>
    </div>
  );
}
