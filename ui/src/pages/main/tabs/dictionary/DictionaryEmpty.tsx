import { BookA, Plus } from 'lucide-react';
import { useTranslation } from '../../../../i18n';

/** What the tab shows before the first entry. */
export function DictionaryEmpty({ onAdd }: { onAdd(): void }) {
  const t = useTranslation();
  return (
    <div className="bv-list-empty" data-testid="dictionary-empty">
      <BookA className="bv-list-empty-icon" size={22} aria-hidden />
      <p className="bv-list-empty-title">{t('dictionary.empty')}</p>
      <p className="bv-list-empty-text">{t('dictionary.emptyDesc')}</p>
      <button type="button" className="bv-button bv-button-primary" data-testid="add-first" onClick={onAdd}>
        <Plus size={14} aria-hidden />
        {t('dictionary.add')}
      </button>
    </div>
  );
}
