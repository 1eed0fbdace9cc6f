import { useEffect, useState } from 'react';
import { getSecret } from '../../../../bridge';
import { useTranslation } from '../../../../i18n';
import { swallowAndReport } from '../../../../report';
import { providerSecretKey } from '../../../../stores/providers';
import { KEY_LOADING, maskedKey } from './keyAndColour';
import styles from './providers.module.css';

/**
 * The record's key as the card shows it, read from the credential store when
 * the card opens. Only the masked text is kept; the key itself goes out of
 * scope at once.
 */
export function MaskedKey({ id, hasApiKey }: { id: string; hasApiKey: boolean }) {
  const t = useTranslation();
  // Kept with the record it was read for, so another record never shows it.
  const [read, setRead] = useState<{ id: string; masked: string } | null>(null);
  const masked = read?.id === id ? read.masked : null;

  useEffect(() => {
    if (!hasApiKey) return;
    let current = true;
    getSecret(providerSecretKey(id))
      .then((key) => {
        if (current) setRead({ id, masked: maskedKey(key ?? '') });
      })
      .catch(swallowAndReport('reading the key to show it masked'));
    return () => {
      current = false;
    };
  }, [id, hasApiKey]);

  if (!hasApiKey) return <span className={styles.providerMuted}>{t('providers.notSet')}</span>;
  return (
    <code className={styles.providerKey} dir="ltr" data-testid="provider-key">
      {masked ?? KEY_LOADING}
    </code>
  );
}
