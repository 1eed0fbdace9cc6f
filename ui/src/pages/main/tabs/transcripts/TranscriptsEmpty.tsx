import { ScrollText, SearchX } from 'lucide-react';
import { EmptyState } from '../../../../components';
import { useTranslation } from '../../../../i18n';

/** Nothing recorded yet, or nothing that matches the search. */
export function TranscriptsEmpty({ searching }: { searching: boolean }) {
  const t = useTranslation();
  return searching ? (
    <EmptyState icon={SearchX} iconMirrors title={t('transcripts.noMatch')} testId="transcripts-empty" />
  ) : (
    <EmptyState
      icon={ScrollText}
      iconMirrors
      title={t('transcripts.empty')}
      text={t('transcripts.emptyDesc')}
      testId="transcripts-empty"
    />
  );
}
