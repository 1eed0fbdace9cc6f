import { Search } from 'lucide-react';
import { useState } from 'react';
import { RELATIVE_TIME_REFRESH_MS, filterTranscripts, useNow } from '../display';
import { useTranslation } from '../../../i18n';
import { appStore, useAppState } from '../../../stores/app';
import { useCopyFlash } from './transcriptViews/useCopyFlash';
import { Button, TabPage } from '../../../components';
import { TranscriptCard } from './transcripts/TranscriptCard';
import { TranscriptsEmpty } from './transcripts/TranscriptsEmpty';
import styles from './transcripts/transcripts.module.css';

/** This window's whole transcript history, searchable. */
export function TranscriptsTab() {
  const t = useTranslation();
  const transcripts = useAppState((state) => state.recentTranscripts);
  const [query, setQuery] = useState('');
  const now = useNow(RELATIVE_TIME_REFRESH_MS);
  const { copiedId, copy } = useCopyFlash();
  const shown = filterTranscripts(transcripts, query);
  const empty = transcripts.length === 0;

  return (
    <TabPage title={t('tab.transcripts')}>
      <div className={styles.transcriptsToolbar}>
        <label className={styles.transcriptsSearch}>
          <Search size={14} aria-hidden />
          <input
            type="search"
            value={query}
            placeholder={t('transcripts.search')}
            aria-label={t('transcripts.search')}
            disabled={empty}
            data-testid="transcripts-search"
            onChange={(event) => setQuery(event.target.value)}
          />
        </label>
        <Button
          size="small"
          disabled={empty}
          data-testid="transcripts-clear"
          onClick={() => {
            appStore.getState().clearTranscripts();
            setQuery('');
          }}
        >
          {t('home.clearAll')}
        </Button>
      </div>
      {shown.length === 0 ? (
        <TranscriptsEmpty searching={!empty} />
      ) : (
        <div className={styles.transcriptsList}>
          {shown.map((transcript) => (
            <TranscriptCard
              key={transcript.id}
              transcript={transcript}
              now={now}
              copied={copiedId === transcript.id}
              onCopy={() => void copy(transcript.id, transcript.text)}
              onRemove={() => appStore.getState().removeTranscript(transcript.id)}
            />
          ))}
        </div>
      )}
    </TabPage>
  );
}
