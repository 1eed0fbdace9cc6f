import { BookOpen, ExternalLink, ScrollText } from 'lucide-react';
import { useTranslation } from '../../../../i18n';
import { Panel } from '../../../../components';
import styles from './about.module.css';

// The maker's pages. The shell opens links meant for a new window in the
// user's browser, never in the program's own windows.
const GUIDE_URL = 'https://quorbentide.dev/voice/guide';
const CHANGELOG_URL = 'https://quorbentide.dev/voice/changelog';

export function ResourcesPanel() {
  const t = useTranslation();
  return (
    <Panel title={t('about.resources')} testId="about-resources">
      <div className={styles.aboutLinks}>
        <a className={styles.aboutLink} href={GUIDE_URL} target="_blank" rel="noreferrer" data-testid="link-guide">
          <BookOpen size={14} />
          {t('about.guide')}
          <ExternalLink size={12} className={styles.aboutLinkOut} />
        </a>
        <a className={styles.aboutLink} href={CHANGELOG_URL} target="_blank" rel="noreferrer" data-testid="link-changelog">
          <ScrollText size={14} />
          {t('about.changelog')}
          <ExternalLink size={12} className={styles.aboutLinkOut} />
        </a>
      </div>
    </Panel>
  );
}
