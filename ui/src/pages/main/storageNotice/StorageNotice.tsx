import { TriangleAlert, X } from 'lucide-react';
import { useStore } from 'zustand';
import { useShallow } from 'zustand/react/shallow';
import { useTranslation, type MessageKey } from '../../../i18n';
import type { RepairedRecord, StorageNoticesStore } from '../../../stores/notices';
import styles from './storageNotice.module.css';
import { IconButton } from '../../../components';

const REPAIRED_TEXT: Readonly<Record<RepairedRecord, MessageKey>> = {
  settings: 'storage.repairedSettings',
  stats: 'storage.repairedStats',
};

interface Props {
  notices: StorageNoticesStore;
}

/** Tells the user, above every screen, what the page's storage could not read or keep. */
export function StorageNotice({ notices }: Props) {
  const t = useTranslation();
  const { repaired, refused } = useStore(notices, useShallow((state) => state));
  const lines = [...repaired.map((record) => t(REPAIRED_TEXT[record])), ...(refused ? [t('storage.refused')] : [])];
  if (lines.length === 0) return null;
  return (
    <div className={styles.storageNotice} role="status" data-testid="storage-notice">
      <TriangleAlert className={styles.storageNoticeIcon} size={15} aria-hidden />
      <div className={styles.storageNoticeText}>
        {lines.map((line) => (
          <p key={line}>{line}</p>
        ))}
      </div>
      <IconButton label={t('storage.dismiss')} data-testid="storage-notice-dismiss" onClick={() => notices.dismiss()}>
        <X size={14} aria-hidden />
      </IconButton>
    </div>
  );
}
