import { formatDateTime, relativeTime } from '../../display';
import { useTranslation } from '../../../../i18n';

/**
 * How long ago a transcript was made, with the full date and time as its
 * tooltip. `now` comes from the list, so every row of it ages together.
 * Dates follow the system's locale, not the display language.
 */
export function RelativeTime({ timestamp, now, className }: { timestamp: number; now: number; className?: string }) {
  const t = useTranslation();
  const age = relativeTime(timestamp, now);
  return (
    <time className={className} dateTime={new Date(timestamp).toISOString()} title={formatDateTime(timestamp)}>
      {age.kind === 'message' ? t(age.key, age.vars) : age.text}
    </time>
  );
}
