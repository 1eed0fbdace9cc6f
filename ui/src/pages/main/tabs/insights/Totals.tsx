import { useTranslation } from '../../../../i18n';
import { compactNumber, talkTime, useStats, wordsPerSession } from '../../../../stores/stats';
import { Panel } from '../../../../components';
import styles from './insights.module.css';

/** Four lifetime figures. */
export function Totals() {
  const t = useTranslation();
  const lifetime = useStats((stats) => stats.lifetime);
  const tiles = [
    { label: t('insights.sessions'), value: String(lifetime.sessions), id: 'sessions' },
    { label: t('insights.talkTime'), value: talkTime(lifetime.ms), id: 'talk-time' },
    { label: t('insights.wordsPerSession'), value: String(wordsPerSession(lifetime)), id: 'words-per-session' },
    { label: t('insights.characters'), value: compactNumber(lifetime.chars), id: 'characters' },
  ];
  return (
    <Panel title={t('insights.totals')}>
      <div className={styles.tiles}>
        {tiles.map((tile) => (
          <div key={tile.id} className={styles.tile} data-testid={`tile-${tile.id}`}>
            <div className={styles.tileValue} dir="ltr">
              {tile.value}
            </div>
            <div className={styles.tileLabel}>{tile.label}</div>
          </div>
        ))}
      </div>
    </Panel>
  );
}
