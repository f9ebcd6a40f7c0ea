// The field view: the project as seen on site, a stack of screens like a phone app. The header
// leads back one screen or home; the body scrolls on its own and starts at the top on every screen.
import { useLayoutEffect, useMemo, useRef } from 'react';
import { translate } from '../../i18n';
import { useGoTo } from '../GoTo/GoToProvider';
import type { FieldRoute } from '../GoTo/fieldRoutes';
import type { FieldContext } from './fieldContext';
import type { FieldNav } from './fieldNav';
import { fieldScreenTitle, missingObjectNoun } from './fieldTitles';
import { FieldEmpty } from './kit';
import { FieldConnection } from './screens/FieldConnection';
import { FieldDevice } from './screens/FieldDevice';
import { FieldHistory } from './screens/FieldHistory';
import { FieldHome } from './screens/FieldHome';
import { FieldIssue } from './screens/FieldIssue';
import { FieldDevices, FieldIssues, FieldRacks, FieldZones } from './screens/FieldLists';
import { FieldNetworkHome, FieldSubnet, FieldVlan } from './screens/FieldNetwork';
import { FieldRack } from './screens/FieldRack';
import { FieldSearch } from './screens/FieldSearch';
import { FieldZone } from './screens/FieldZone';
import { useFieldContext } from './useFieldContext';
import './kit/kit.css';
import './field.css';

/** Whether the object a screen shows still exists. */
export function routeTargetExists(route: FieldRoute, context: FieldContext): boolean {
  switch (route.screen) {
    case 'device':
      return context.deviceById.has(route.id);
    case 'connection':
      return context.connectionById.has(route.id);
    case 'rack':
      return context.rackById.has(route.id);
    case 'zone':
      return context.zoneRowByKey.has(route.id);
    case 'issue':
      return context.issueById.has(route.id);
    case 'subnet':
      return context.network.model.subnetsById.has(route.id);
    case 'vlan':
      return context.network.model.vlansById.has(route.id);
    default:
      return true;
  }
}

function FieldScreen({ route, context, nav }: { route: FieldRoute; context: FieldContext; nav: FieldNav }) {
  if (!routeTargetExists(route, context)) {
    return <FieldEmpty>{translate('{0} non trovato: potrebbe essere stato eliminato.', [missingObjectNoun(route.screen)])}</FieldEmpty>;
  }
  switch (route.screen) {
    case 'home':
      return <FieldHome context={context} nav={nav} />;
    case 'zones':
      return <FieldZones context={context} nav={nav} />;
    case 'zone':
      return <FieldZone key={route.id} zoneKey={route.id} context={context} nav={nav} />;
    case 'devices':
      return <FieldDevices context={context} nav={nav} />;
    case 'racks':
      return <FieldRacks context={context} nav={nav} />;
    case 'issues':
      return <FieldIssues context={context} nav={nav} />;
    case 'search':
      return <FieldSearch context={context} nav={nav} />;
    case 'history':
      return <FieldHistory context={context} />;
    case 'network':
      return <FieldNetworkHome context={context} nav={nav} />;
    case 'device':
      return <FieldDevice key={route.id} deviceId={route.id} context={context} nav={nav} />;
    case 'connection':
      return <FieldConnection key={route.id} connectionId={route.id} context={context} nav={nav} />;
    case 'rack':
      return <FieldRack key={route.id} rackId={route.id} context={context} nav={nav} />;
    case 'issue':
      return <FieldIssue issueId={route.id} context={context} nav={nav} />;
    case 'subnet':
      return <FieldSubnet subnetId={route.id} context={context} nav={nav} />;
    case 'vlan':
      return <FieldVlan vlanId={route.id} context={context} nav={nav} />;
  }
}

export function FieldPage() {
  const goTo = useGoTo();
  const context = useFieldContext();
  const body = useRef<HTMLDivElement>(null);
  const stack = goTo?.stack ?? [];
  const route = stack[stack.length - 1] ?? { screen: 'home' };
  const previous = stack.length > 1 ? stack[stack.length - 2] : null;

  useLayoutEffect(() => {
    if (body.current) body.current.scrollTop = 0;
  }, [route]);

  const nav = useMemo<FieldNav | null>(() => {
    if (!goTo) return null;
    const zone = goTo.fieldZone === null ? null : (context.zoneRowByKey.get(goTo.fieldZone) ?? null);
    return {
      push: (next) => goTo.navigate({ type: 'push', route: next }),
      replace: (next) => goTo.navigate({ type: 'replace', route: next }),
      back: () => goTo.navigate({ type: 'back' }),
      workingZone: zone,
      setWorkingZone: goTo.setFieldZone,
      openView: goTo.openView,
      showInSchematic: goTo.showInSchematic,
      showInCableSchedule: goTo.showInCableSchedule,
      reveal: goTo.reveal,
    };
  }, [goTo, context.zoneRowByKey]);

  if (!goTo || !nav) return null;
  const title = route.screen === 'home' ? '' : fieldScreenTitle(route, context);
  return (
    <div className="field-page" data-role="field-page" data-screen={route.screen}>
      <header className="field-page__head">
        {previous ? (
          <button
            type="button"
            className="field-page__back"
            aria-label={translate('Indietro a {0}', [fieldScreenTitle(previous, context)])}
            onClick={() => goTo.navigate({ type: 'back' })}
          >
            ‹ {fieldScreenTitle(previous, context)}
          </button>
        ) : (
          <span className="field-page__home-word">{translate('Campo')}</span>
        )}
        <h2 className="field-page__title">{title}</h2>
        {stack.length > 2 && (
          <button type="button" className="field-page__home" aria-label={translate('Torna a Campo')} title={translate('Torna a Campo')} onClick={() => goTo.navigate({ type: 'home' })}>
            ⌂
          </button>
        )}
      </header>
      <div ref={body} className="field-page__body" data-role="field-body">
        <FieldScreen route={route} context={context} nav={nav} />
      </div>
    </div>
  );
}
