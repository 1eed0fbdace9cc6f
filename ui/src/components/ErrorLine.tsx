import styles from './ErrorLine.module.css';

/** A failure's message, as the core or the page wrote it; plain text only. Nothing when there is none. */
export function ErrorLine({ message, testId }: { message: string | null | undefined; testId?: string }) {
  if (!message) return null;
  return (
    <p className={styles.line} role="alert" data-testid={testId}>
      {message}
    </p>
  );
}
