import { AlertDialog } from 'radix-ui';
import type { ReactNode } from 'react';
import { buttonClass } from './Button';
import styles from './ConfirmDialog.module.css';

interface ConfirmDialogProps {
  open: boolean;
  onOpenChange(open: boolean): void;
  title: ReactNode;
  message: ReactNode;
  cancel: ReactNode;
  confirm: ReactNode;
  onConfirm(): void;
  /** "danger" when confirming loses something for good. */
  tone?: 'primary' | 'danger';
  testId?: string;
  cancelTestId?: string;
  confirmTestId?: string;
}

/** Asks before an action that cannot be taken back; "confirm" runs it and closes. */
export function ConfirmDialog({
  open,
  onOpenChange,
  title,
  message,
  cancel,
  confirm,
  onConfirm,
  tone = 'primary',
  testId,
  cancelTestId,
  confirmTestId,
}: ConfirmDialogProps) {
  return (
    <AlertDialog.Root open={open} onOpenChange={onOpenChange}>
      <AlertDialog.Portal>
        <AlertDialog.Overlay className={styles.overlay} />
        <AlertDialog.Content className={styles.dialog} data-testid={testId}>
          <AlertDialog.Title className={styles.title}>{title}</AlertDialog.Title>
          <AlertDialog.Description className={styles.message}>{message}</AlertDialog.Description>
          <div className={styles.actions}>
            <AlertDialog.Cancel className={buttonClass()} data-testid={cancelTestId}>
              {cancel}
            </AlertDialog.Cancel>
            <AlertDialog.Action
              className={buttonClass(tone === 'danger' ? 'danger-solid' : 'primary')}
              data-testid={confirmTestId}
              onClick={onConfirm}
            >
              {confirm}
            </AlertDialog.Action>
          </div>
        </AlertDialog.Content>
      </AlertDialog.Portal>
    </AlertDialog.Root>
  );
}
