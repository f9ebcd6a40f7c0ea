// The title block on screen, in the same three layouts as in the PDF.
import { sourceText, translate } from '../../i18n';
import type { CartiglioVariant } from '../sheet/geometry';
import { stripTitleBlockTemplate } from '../sheet/mmItems';
import type { TitleBlockData } from '../sheet/titleBlockData';
import { MmItemsView } from './MmItemsView';

function Field({ label, value, width }: { label: string; value: string; width?: number }) {
  return (
    <div className="tb-field" style={width ? { width: `${width}mm`, flex: 'none' } : undefined}>
      <div className="tb-field__label">{translate(label).toUpperCase()}</div>
      <div className="tb-field__value">{value || '—'}</div>
    </div>
  );
}

function LogoCell({ src, width }: { src?: string | null; width: number }) {
  return (
    <div className="tb-logo" style={{ width: `${width}mm` }}>
      {src ? <img src={src} alt="" data-print-optional="true" /> : <span className="tb-logo__empty">{translate('Logo')}</span>}
    </div>
  );
}

function TitleCell({ data }: { data: TitleBlockData }) {
  return (
    <div className="tb-title">
      <div className="tb-title__name">{data.projectName}</div>
      {data.subtitle && <div className="tb-title__zone">{data.subtitle}</div>}
    </div>
  );
}

export function TitleBlockView({ data, variant, logoSrc, widthMm, heightMm }: { data: TitleBlockData; variant: CartiglioVariant; logoSrc?: string | null; widthMm: number; heightMm: number }) {
  if (variant === 'strip') {
    return <MmItemsView items={stripTitleBlockTemplate({ width: widthMm, height: heightMm, data })} images={{ logo: logoSrc }} width={widthMm} height={heightMm} />;
  }
  if (variant === 'wide') {
    return (
      <div className="tb tb--wide">
        <div className="tb-row" style={{ height: `${heightMm}mm` }}>
          <LogoCell src={logoSrc} width={35} />
          <TitleCell data={data} />
          <Field label={sourceText('Cliente')} value={data.client} width={70} />
          <Field label={sourceText('Progettista')} value={data.drawnBy} width={70} />
          <Field label={sourceText('Revisione')} value={data.revision} width={25} />
          <Field label={sourceText('Data')} value={data.date} width={30} />
        </div>
      </div>
    );
  }
  return (
    <div className="tb tb--compact">
      <div className="tb-row" style={{ height: '12mm' }}>
        <LogoCell src={logoSrc} width={40} />
        <TitleCell data={data} />
        <Field label={sourceText('Revisione')} value={data.revision} width={26} />
      </div>
      <div className="tb-row tb-row--meta" style={{ height: `${heightMm - 12}mm` }}>
        <Field label={sourceText('Cliente')} value={data.client} width={77} />
        <Field label={sourceText('Progettista')} value={data.drawnBy} width={77} />
        <Field label={sourceText('Data')} value={data.date} width={26} />
      </div>
    </div>
  );
}
