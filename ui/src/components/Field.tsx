import { forwardRef, type InputHTMLAttributes, type ReactNode, type TextareaHTMLAttributes } from 'react';
import styles from './Field.module.css';

/** A labelled form field: the label above (with a link or hint at its end), the control and its notes under it. */
export function Field({ label, extra, children }: { label: ReactNode; extra?: ReactNode; children: ReactNode }) {
  return (
    <label className={styles.field}>
      <span className={styles.labelLine}>
        <span className={styles.label}>{label}</span>
        {extra}
      </span>
      {children}
    </label>
  );
}

/** A label above a result or a group that is not a form control. */
export function FieldLabel({ children }: { children: ReactNode }) {
  return <div className={styles.label}>{children}</div>;
}

/** A line under a field: a counter or hint ("note"), a reason it cannot be saved ("error") or a caution ("warning"). */
export function FieldNote({
  tone = 'note',
  testId,
  className,
  children,
}: {
  tone?: 'note' | 'error' | 'warning';
  testId?: string;
  className?: string;
  children: ReactNode;
}) {
  const classes = className ? `${styles[tone]} ${className}` : styles[tone];
  return (
    <span className={classes} data-testid={testId}>
      {children}
    </span>
  );
}

/** A one-line text field. */
export const TextInput = forwardRef<HTMLInputElement, InputHTMLAttributes<HTMLInputElement>>(function TextInput(
  { className, ...rest },
  ref,
) {
  return <input ref={ref} className={className ? `${styles.input} ${className}` : styles.input} {...rest} />;
});

/** A text field of several lines; a resizable one can be made taller, never narrower than its form. */
export const TextArea = forwardRef<
  HTMLTextAreaElement,
  TextareaHTMLAttributes<HTMLTextAreaElement> & { resizable?: boolean }
>(function TextArea({ className, resizable = false, ...rest }, ref) {
  const classes = [styles.input, resizable ? styles.resizable : undefined, className].filter(Boolean).join(' ');
  return <textarea ref={ref} className={classes} {...rest} />;
});
