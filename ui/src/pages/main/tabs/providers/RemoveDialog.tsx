import { ConfirmDialog } from '../../../../components';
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
    <ConfirmDialog
      open={label !== null}
      onOpenChange={(open) => !open && onClose()}
      title={t('providers.removeConfirm.title', { label: label ?? '' })}
      message={t('providers.removeConfirm.body')}
      cancel={t('common.cancel')}
      confirm={t('common.remove')}
      onConfirm={onConfirm}
      tone="danger"
      testId="provider-remove-dialog"
      cancelTestId="provider-remove-cancel"
      confirmTestId="provider-remove-confirm"
    />
  );
}
