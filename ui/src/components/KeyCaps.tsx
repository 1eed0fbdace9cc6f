import styles from './KeyCaps.module.css';

/** Key caps of a combination, read left to right in every language; a lit cap is a key held down. */
export function KeyCaps({
  parts,
  lit,
  size = 'normal',
  testId,
}: {
  parts: readonly string[];
  lit?: readonly boolean[];
  size?: 'normal' | 'large';
  testId?: string;
}) {
  return (
    <span className={size === 'large' ? `${styles.caps} ${styles.large}` : styles.caps} dir="ltr" data-testid={testId}>
      {parts.map((part, i) => (
        <kbd key={i} className={styles.cap} data-wide={part === 'Space' || undefined} data-lit={lit?.[i] || undefined}>
          {part}
        </kbd>
      ))}
    </span>
  );
}
