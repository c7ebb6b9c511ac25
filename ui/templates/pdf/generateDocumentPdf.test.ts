import { installBridge, type BridgeCall, type StandInBridge } from '../../data/testing/standInBridge';
import { client, company, invoice, template } from '../testing/fixtures';
import { bytesToBase64 } from './base64';
import { pdfFileName } from './fileName';
import { generateDocumentPdf } from './generateDocumentPdf';

describe('pdfFileName', () => {
  it.each([
    ['F2025-007', 'F2025-007.pdf'],
    ['(Borrador)', '(Borrador).pdf'],
    ['F2025/007', 'F2025-007.pdf'],
    ['..\\..\\etc:passwd', '..-..-etc-passwd.pdf'],
    ['a*b?c"d<e>f|g', 'a-b-c-d-e-f-g.pdf'],
    ['línea\nnueva', 'línea-nueva.pdf'],
    ['', 'documento.pdf'],
    ['..', 'documento.pdf'],
    [undefined, 'documento.pdf'],
  ])('names the PDF of %o %s', (number, name) => {
    expect(pdfFileName(number)).toBe(name);
  });
});

describe('bytesToBase64', () => {
  it('encodes bytes longer than one chunk', () => {
    const bytes = Uint8Array.from({ length: 70000 }, (_, i) => i % 256);
    expect(Buffer.from(bytesToBase64(bytes), 'base64').equals(Buffer.from(bytes))).toBe(true);
  });
});

describe('generateDocumentPdf', () => {
  let calls: BridgeCall[] = [];
  let answer: unknown = '/home/ana/Descargas/F2025-007.pdf';
  let bridge: StandInBridge;
  beforeEach(() => {
    bridge = installBridge(() => {
      if (answer instanceof Error) throw answer.message;
      return answer;
    });
    calls = bridge.calls;
  });
  afterEach(() => {
    bridge.remove();
  });

  it('hands the PDF to the host to save under the document number', async () => {
    answer = '/home/ana/Descargas/F2025-007.pdf';
    const saved = await generateDocumentPdf(invoice(), client, company(), template(), 'download');
    expect(saved).toBe('/home/ana/Descargas/F2025-007.pdf');
    expect(calls).toHaveLength(1);
    const { cmd, args } = calls[0];
    expect(cmd).toBe('plugin:download|save');
    expect(args.fileName).toBe('F2025-007.pdf');
    expect(args.mimeType).toBe('application/pdf');
    expect(
      Buffer.from(args.dataBase64 as string, 'base64')
        .subarray(0, 5)
        .toString(),
    ).toBe('%PDF-');
  });

  it('asks the host to open a PDF marked for printing', async () => {
    answer = null;
    await generateDocumentPdf(invoice(), client, company(), template(), { action: 'print' });
    expect(calls.map((c) => c.cmd)).toEqual(['plugin:print|pdf']);
    expect(calls[0].args.fileName).toBe('F2025-007.pdf');
    expect(Buffer.from(calls[0].args.dataBase64 as string, 'base64').toString('latin1')).toMatch(
      /\/OpenAction/,
    );
  });

  it('saves when no action is given and answers null for a cancelled save', async () => {
    answer = null;
    expect(await generateDocumentPdf(invoice(), client, company(), template())).toBeNull();
    expect(calls[0].cmd).toBe('plugin:download|save');
  });

  it.each([
    ['no template', company(), null],
    ['no settings record', null, template()],
  ])('draws nothing with %s', async (_name, settings, tpl) => {
    expect(await generateDocumentPdf(invoice(), client, settings, tpl, 'download')).toBeNull();
    expect(calls).toHaveLength(0);
  });

  it('rejects with the host error', async () => {
    answer = new Error('BRENVALDO_DOWNLOAD_DIR is not set');
    await expect(generateDocumentPdf(invoice(), client, company(), template())).rejects.toBe(
      'BRENVALDO_DOWNLOAD_DIR is not set',
    );
  });
});
