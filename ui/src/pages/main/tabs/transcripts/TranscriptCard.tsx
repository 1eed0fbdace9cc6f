import { Check, Copy, Trash2 } from 'lucide-react';
import type { Transcript } from '../../../../bridge';
import { wordCount } from '../../display';
import { useTranslation } from '../../../../i18n';
import { RelativeTime } from '../transcriptViews/RelativeTime';
import { Button } from '../../../../components';
import styles from './transcripts.module.css';

interface Props {
  transcript: Transcript;
  now: number;
  copied: boolean;
  onCopy(): void;
  onRemove(): void;
}

/** One transcript in full, its line breaks kept. */
export function TranscriptCard({ transcript, now, copied, onCopy, onRemove }: Props) {
  const t = useTranslation();
  return (
    <article className={styles.transcriptCard} data-testid="transcript-card">
      <header className={styles.transcriptMeta}>
        <span data-testid="transcript-words">{t('transcripts.words', { n: wordCount(transcript.text) })}</span>
        <span aria-hidden>·</span>
        <RelativeTime timestamp={transcript.timestamp} now={now} />
      </header>
      <p className={styles.transcriptText} dir="auto" data-testid="transcript-text">
        {transcript.text}
      </p>
      <footer className={styles.transcriptActions}>
        <Button size="small" data-testid="transcript-copy" onClick={onCopy}>
          {copied ? <Check size={13} aria-hidden /> : <Copy size={13} aria-hidden />}
          <span>{t(copied ? 'home.copied' : 'home.copy')}</span>
        </Button>
        <Button size="small" variant="danger" data-testid="transcript-remove" onClick={onRemove}>
          <Trash2 size={13} aria-hidden />
          <span>{t('home.remove')}</span>
        </Button>
      </footer>
    </article>
  );
}
