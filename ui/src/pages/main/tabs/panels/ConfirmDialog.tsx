import { AlertDialog } from 'radix-ui';
import type { ReactNode } from 'react';

/** Asks before an action that cannot be taken back; "confirm" runs it and closes. */
export function ConfirmDialog({
  open,
  onOpenChange,
  title,
  message,
  cancel,
  confirm,
  onConfirm,
  testId,
}: {
  open: boolean;
  onOpenChange(open: boolean): void;
  title: ReactNode;
  message: ReactNode;
  cancel: ReactNode;
  confirm: ReactNode;
  onConfirm(): void;
  testId?: string;
}) {
  return (
    <AlertDialog.Root open={open} onOpenChange={onOpenChange}>
      <AlertDialog.Portal>
        <AlertDialog.Overlay className="bv-dialog-overlay" />
        <AlertDialog.Content className="bv-dialog" data-testid={testId}>
          <AlertDialog.Title className="bv-dialog-title">{title}</AlertDialog.Title>
          <AlertDialog.Description className="bv-dialog-message">{message}</AlertDialog.Description>
          <div className="bv-dialog-actions">
            <AlertDialog.Cancel className="bv-button bv-button-secondary">{cancel}</AlertDialog.Cancel>
            <AlertDialog.Action className="bv-button bv-button-primary" onClick={onConfirm}>
              {confirm}
            </AlertDialog.Action>
          </div>
        </AlertDialog.Content>
      </AlertDialog.Portal>
    </AlertDialog.Root>
  );
}
