import { AlertDialog } from 'radix-ui';
import { useTranslation } from '../../../../i18n';

interface Props {
  /** The account's name; the dialog is open while one is given. */
  label: string | null;
  onConfirm(): void;
  onClose(): void;
}

/** Asks before an account goes: its key leaves the credential store for good. */
export function RemoveDialog({ label, onConfirm, onClose }: Props) {
  const t = useTranslation();
  return (
    <AlertDialog.Root open={label !== null} onOpenChange={(open) => !open && onClose()}>
      <AlertDialog.Portal>
        <AlertDialog.Overlay className="bv-provider-dialog-overlay" />
        <AlertDialog.Content className="bv-provider-dialog" data-testid="provider-remove-dialog">
          <AlertDialog.Title className="bv-provider-dialog-title" dir="auto">
            {t('providers.removeConfirm.title', { label: label ?? '' })}
          </AlertDialog.Title>
          <AlertDialog.Description className="bv-provider-dialog-text">{t('providers.removeConfirm.body')}</AlertDialog.Description>
          <div className="bv-provider-dialog-actions">
            <AlertDialog.Cancel className="bv-provider-button" data-testid="provider-remove-cancel">
              {t('common.cancel')}
            </AlertDialog.Cancel>
            <AlertDialog.Action
              className="bv-provider-button bv-provider-button-danger-solid"
              data-testid="provider-remove-confirm"
              onClick={onConfirm}
            >
              {t('common.remove')}
            </AlertDialog.Action>
          </div>
        </AlertDialog.Content>
      </AlertDialog.Portal>
    </AlertDialog.Root>
  );
}
