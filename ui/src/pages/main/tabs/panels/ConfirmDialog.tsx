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
        <AlertDialog.Overlay className="bv-settings-dialog-overlay" />
        <AlertDialog.Content className="bv-settings-dialog" data-testid={testId}>
          <AlertDialog.Title className="bv-settings-dialog-title">{title}</AlertDialog.Title>
          <AlertDialog.Description className="bv-settings-dialog-message">{message}</AlertDialog.Description>
          <div className="bv-settings-dialog-actions">
            <AlertDialog.Cancel className="bv-settings-button bv-settings-button-secondary">{cancel}</AlertDialog.Cancel>
            <AlertDialog.Action className="bv-settings-button bv-settings-button-primary" onClick={onConfirm}>
              {confirm}
            </AlertDialog.Action>
          </div>
        </AlertDialog.Content>
      </AlertDialog.Portal>
    </AlertDialog.Root>
  );
}
