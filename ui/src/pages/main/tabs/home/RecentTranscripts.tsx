import { Check, Copy, X } from 'lucide-react';
import type { MouseEvent } from 'react';
import type { Transcript } from '../../../../bridge';
import { HOME_RECENT_COUNT, RELATIVE_TIME_REFRESH_MS, useNow } from '../../display';
import { useTranslation } from '../../../../i18n';
import { appStore, useAppState } from '../../../../stores/app';
import { RelativeTime } from '../transcriptViews/RelativeTime';
import { useCopyFlash } from '../transcriptViews/useCopyFlash';
import { Button, IconButton } from '../../../../components';
import styles from './home.module.css';

/** The newest transcripts of this window: click one to copy it. */
export function RecentTranscripts() {
  const t = useTranslation();
  const transcripts = useAppState((state) => state.recentTranscripts);
  const now = useNow(RELATIVE_TIME_REFRESH_MS);
  const { copiedId, copy } = useCopyFlash();
  const empty = transcripts.length === 0;

  return (
    <section className={`${styles.homeCard} bv-recent`} aria-labelledby="bv-recent-title">
      <header className={styles.recentHeader}>
        <h2 id="bv-recent-title" className={styles.homeHeading}>
          {t('home.recentTitle')}
        </h2>
        <span className={styles.recentCount} data-testid="recent-count">
          {transcripts.length}
        </span>
        {!empty && (
          <Button size="small" className={styles.recentClear} data-testid="recent-clear" onClick={() => appStore.getState().clearTranscripts()}>
            {t('home.clearAll')}
          </Button>
        )}
      </header>
      {empty ? (
        <p className={styles.recentEmpty} data-testid="recent-empty">
          {t('home.emptyState')}
        </p>
      ) : (
        <ul className={styles.recentList}>
          {transcripts.slice(0, HOME_RECENT_COUNT).map((transcript) => (
            <RecentRow
              key={transcript.id}
              transcript={transcript}
              now={now}
              copied={copiedId === transcript.id}
              onCopy={() => void copy(transcript.id, transcript.text)}
            />
          ))}
        </ul>
      )}
    </section>
  );
}

interface RowProps {
  transcript: Transcript;
  now: number;
  copied: boolean;
  onCopy(): void;
}

function RecentRow({ transcript, now, copied, onCopy }: RowProps) {
  const t = useTranslation();
  // The row copies on click; its buttons must not set that off a second time.
  const only = (action: () => void) => (event: MouseEvent) => {
    event.stopPropagation();
    action();
  };
  return (
    <li className={styles.recentRow} data-testid="recent-row" onClick={onCopy}>
      <p className={styles.recentText} dir="auto" data-testid="recent-text">
        {transcript.text}
      </p>
      <div className={styles.recentMeta}>
        {copied ? (
          <span className={styles.recentCopied} data-testid="copied">
            {t('home.copied')}
          </span>
        ) : (
          <RelativeTime className="bv-recent-time" timestamp={transcript.timestamp} now={now} />
        )}
        <IconButton label={t('home.copy')} data-testid="recent-copy" onClick={only(onCopy)}>
          {copied ? <Check size={13} aria-hidden /> : <Copy size={13} aria-hidden />}
        </IconButton>
        <IconButton
          label={t('home.remove')}
          danger
          data-testid="recent-remove"
          onClick={only(() => appStore.getState().removeTranscript(transcript.id))}
        >
          <X size={13} aria-hidden />
        </IconButton>
      </div>
    </li>
  );
}
