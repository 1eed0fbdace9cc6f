import { Check, Copy, X } from 'lucide-react';
import type { MouseEvent } from 'react';
import type { Transcript } from '../../../../bridge';
import { HOME_RECENT_COUNT, RELATIVE_TIME_REFRESH_MS, useNow } from '../../../../dictation/display';
import { useTranslation } from '../../../../i18n';
import { appStore, useAppState } from '../../../../stores/app';
import { RelativeTime } from '../history/RelativeTime';
import { useCopyFlash } from '../history/useCopyFlash';
import { Button, IconButton } from '../../../../components';

/** The newest transcripts of this window: click one to copy it. */
export function RecentTranscripts() {
  const t = useTranslation();
  const transcripts = useAppState((state) => state.recentTranscripts);
  const now = useNow(RELATIVE_TIME_REFRESH_MS);
  const { copiedId, copy } = useCopyFlash();
  const empty = transcripts.length === 0;

  return (
    <section className="bv-home-card bv-recent" aria-labelledby="bv-recent-title">
      <header className="bv-recent-header">
        <h2 id="bv-recent-title" className="bv-home-heading">
          {t('home.recentTitle')}
        </h2>
        <span className="bv-history-badge" data-testid="recent-count">
          {transcripts.length}
        </span>
        {!empty && (
          <Button size="small" className="bv-recent-clear" data-testid="recent-clear" onClick={() => appStore.getState().clearTranscripts()}>
            {t('home.clearAll')}
          </Button>
        )}
      </header>
      {empty ? (
        <p className="bv-recent-empty" data-testid="recent-empty">
          {t('home.emptyState')}
        </p>
      ) : (
        <ul className="bv-recent-list">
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
    <li className="bv-recent-row" data-testid="recent-row" onClick={onCopy}>
      <p className="bv-recent-text" dir="auto">
        {transcript.text}
      </p>
      <div className="bv-recent-meta">
        {copied ? (
          <span className="bv-history-copied" data-testid="copied">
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
