import { ScrollText, SearchX } from 'lucide-react';
import { useTranslation } from '../../../../i18n';

/** Nothing recorded yet, or nothing that matches the search. */
export function TranscriptsEmpty({ searching }: { searching: boolean }) {
  const t = useTranslation();
  const Icon = searching ? SearchX : ScrollText;
  return (
    <div className="bv-transcripts-empty" data-testid="transcripts-empty">
      <Icon className="bv-transcripts-empty-icon bv-mirror-in-rtl" size={28} strokeWidth={1.5} aria-hidden />
      {/* Read in the text's own order: these texts are not translated into every language yet. */}
      {searching ? (
        <p className="bv-transcripts-empty-title" dir="auto">{t('transcripts.noMatch')}</p>
      ) : (
        <>
          <p className="bv-transcripts-empty-title" dir="auto">{t('transcripts.empty')}</p>
          <p className="bv-transcripts-empty-desc" dir="auto">{t('transcripts.emptyDesc')}</p>
        </>
      )}
    </div>
  );
}
