import { useEffect, useState } from 'react';
import { getAppVersion } from '../../../../bridge';
import { useTranslation } from '../../../../i18n';
import { reportSwallowed } from '../../../../report';
import { Panel } from '../../../../components';
import styles from './about.module.css';

/** The running version, "…" until the core has said it. */
export function useAppVersion(): string | null {
  const [version, setVersion] = useState<string | null>(null);
  useEffect(() => {
    let current = true;
    getAppVersion()
      .then((v) => current && setVersion(v))
      .catch((failure) => reportSwallowed('app version', failure));
    return () => {
      current = false;
    };
  }, []);
  return version;
}

export function ProductPanel({ version }: { version: string | null }) {
  const t = useTranslation();
  return (
    <Panel testId="about-product">
      <div className={styles.aboutProduct}>
        <img className={styles.aboutIcon} src="/borvanta-icon.png" width={44} height={44} alt="" />
        <div>
          <div className={styles.aboutName}>{t('common.brand')}</div>
          <div className={styles.aboutSubtitle}>{t('about.subtitle')}</div>
        </div>
        <div className={styles.aboutVersion} dir="ltr" data-testid="about-version">
          v{version ?? '…'}
        </div>
      </div>
    </Panel>
  );
}
