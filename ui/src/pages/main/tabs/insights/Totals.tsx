import { useTranslation } from '../../../../i18n';
import { compactNumber, talkTime, useStats, wordsPerSession } from '../../../../stores/stats';
import { Panel } from '../../../../components';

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
      <div className="bv-tiles">
        {tiles.map((tile) => (
          <div key={tile.id} className="bv-tile" data-testid={`tile-${tile.id}`}>
            <div className="bv-tile-value" dir="ltr">
              {tile.value}
            </div>
            <div className="bv-tile-label">{tile.label}</div>
          </div>
        ))}
      </div>
    </Panel>
  );
}
